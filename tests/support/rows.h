#pragma once
#include "platform/os/legacypaths.h"
#include <QMap>
#include <QString>
#include <QVariant>

namespace orv::test {

// The first stored row (in table order) whose field equals the value, every field as text;
// empty when there is none.
QMap<QString, QString> storedRow(DataFile file, const QString& table, const QString& whereField, const QVariant& value);
// The number of rows of a table.
qint64 rowCount(DataFile file, const QString& table);

} // namespace orv::test
