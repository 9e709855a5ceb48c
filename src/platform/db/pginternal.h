#pragma once
// What the parts of the server side share among themselves; nothing outside platform/db includes it.
#include "platform/os/legacypaths.h"
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace orv::db::pg {

// The statement translator's view of SQL text (pgsql.cpp).
struct Token {
    enum Kind { Space, Word, Ident, String, Comment, Dollar, Number, Punct } kind;
    QString text;
};
std::vector<Token> tokenize(const QString& s);
QString quotedName(const QString& name);
// The names the schema files declare, read once, and then the database's own (pgsql.cpp).
void scanSchemaNames();
void loadNames(const QSqlDatabase& db);
// The database's names and columns of the text rules read from its catalog; false when it could not be read.
bool readCatalogNames(const QSqlDatabase& db);

// The server's own functions, indexes and change counters, and the schema files (pgschema.cpp).
// The statement that makes a table created now count its changes.
QString countChanges(const QString& table);
bool helpersCurrent(const QSqlDatabase& db);
void ensureHelpers(const QSqlDatabase& db);
QStringList pendingFiles(const QSqlDatabase& db, DataFile f);
void ensureServerIndexes(const QSqlDatabase& db, DataFile f);
// Every table of the data file counts its changes, and each table's rows of changes are folded.
void countChanges(const QSqlDatabase& db, DataFile f);

} // namespace orv::db::pg
