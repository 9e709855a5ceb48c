#pragma once
#include "platform/os/legacypaths.h"
#include <QSqlDatabase>
#include <QString>

namespace orv::db {

// A number that moves whenever the table's rows may have changed: by this program's own writes
// (any screen) or by another connection (another workstation, another process). Equal stamps
// mean the table is as it was, so what was read from it still holds. Never 0.
quint64 tableStamp(DataFile f, const QString& table);

// Starts following the writes on a newly opened connection to the data file; open() calls it.
void watchChanges(const QSqlDatabase& connection, DataFile f);
// Lets go of the connections before they close (closeAll() calls it).
void forgetWatches();

} // namespace orv::db
