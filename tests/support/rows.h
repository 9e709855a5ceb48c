#pragma once
#include "platform/os/legacypaths.h"
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>

namespace orv::test {

// A stored row, every field as text, read by field name whatever the case: the data server gives a
// name in the case it was first declared with anywhere in the data file.
class StoredRow : public QMap<QString, QString> {
public:
    using QMap::QMap;
    QString operator[](const QString& field) const { return value(field); }
    QString value(const QString& field) const;
    bool contains(const QString& field) const;
};

// The first stored row (in table order) whose field equals the value; empty when there is none.
StoredRow storedRow(DataFile file, const QString& table, const QString& whereField, const QVariant& value);
// Every row the statement reads, in its order, each whole.
QList<StoredRow> storedRows(DataFile file, const QString& sql);
// The number of rows of a table.
qint64 rowCount(DataFile file, const QString& table);

// A column of a table as a row is stored into it: its name and type, and its place among those stored before it.
struct ColumnToFill {
    QString name;
    QString type;
    int place;
};
// Stores a row into the table: the given fields (by name, case ignored; a null value stored as nothing), every other
// field what `other` gives its column (nothing: stored as nothing).
void storeRow(DataFile file, const QString& table, const QMap<QString, QVariant>& given,
              const std::function<QVariant(const ColumnToFill&)>& other);

} // namespace orv::test
