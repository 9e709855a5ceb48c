#pragma once
#include "platform/error.h"
#include "platform/os/legacypaths.h"
#include <QSqlDatabase>
#include <QStringList>

// The PostgreSQL side of the data layer: each data file is one schema of one database.
namespace orv::db::pg {

// The schema that holds a data file's tables ("main", "users", ...).
QString schemaName(DataFile f);

// The statement as PostgreSQL takes it: identifiers in lower case (SQLite ignores their case,
// PostgreSQL does not once quoted), COLLATE PTBR on the shared collation, SQLite's column
// types and key generation in PostgreSQL's words, and a rowid column on every created table.
// A created table whose key is SQLite's INTEGER PRIMARY KEY gets, in *after, the statement that keeps
// its key generator past keys written explicitly.
QString translate(const QString& sql, QStringList* after = nullptr);
// A script cut into its statements (quotes, comments and $$ bodies respected).
QStringList statements(const QString& script);
// True when the statement is an INSERT, which gets "RETURNING rowid" for lastInsertId().
bool isInsert(const QString& sql);

// Opens the connection of one data file, making its schema and helpers when missing.
void open(QSqlDatabase& db, DataFile f);
// Applies the schema files not applied yet.
void migrate(const QSqlDatabase& db, DataFile f);

// The Portuguese error for a failed connection attempt.
Error connectError(const QSqlError& e);
// True when the error says the connection itself is gone.
bool connectionLost(const QSqlError& e);
Error errorFrom(const QSqlError& e);

} // namespace orv::db::pg
