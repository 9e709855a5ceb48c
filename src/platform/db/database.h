#pragma once
#include "platform/error.h"
#include "platform/os/legacypaths.h"
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace orv::db {

// The open connection to a data file, created from schema/<file>/ when new and
// upgraded when older. Throws orv::Error when the file cannot be opened.
QSqlDatabase open(DataFile f);
void closeAll();
QString schemaFolder(DataFile f);

// Case- and accent-blind text form used by the collation and LIKE ("Usuário" -> "usuario").
QString fold(const QString& s);
// Escapes % and _ (and the escape character \) for LIKE ... ESCAPE '\'.
QString likeEscape(const QString& s);

Error errorFrom(const QSqlError& e);

// A prepared statement with positional values; every failure is an orv::Error.
class Query {
public:
    Query(DataFile f, const QString& sql);
    Query(const QSqlDatabase& db, const QString& sql);
    Query& bind(const QVariant& v);
    Query& exec();
    bool next() { return m_q.next(); }
    bool first() { return m_q.first(); }
    // Field of the current row by name (case ignored); 3021 when there is no current row.
    QVariant field(const QString& name) const;
    QVariant value(int i) const { return m_q.value(i); }
    QString text(const QString& name) const { return field(name).toString(); }
    int rowsAffected() const { return m_q.numRowsAffected(); }
    QVariant lastInsertId() const { return m_q.lastInsertId(); }
    QSqlQuery& raw() { return m_q; }

private:
    QSqlQuery m_q;
    QString m_sql;
    bool m_prepared = false;
};

// First column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(DataFile f, const QString& sql, const QVariantList& values = {});
void execute(DataFile f, const QString& sql, const QVariantList& values = {});
// Largest value of a whole-number column plus one; 1 on an empty table. Call inside the write's transaction.
qint64 nextNumber(DataFile f, const QString& table, const QString& column);

// Writes that belong together; rolled back unless commit() is reached.
class Transaction {
public:
    explicit Transaction(DataFile f);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    QSqlDatabase m_db;
    bool m_done = false;
};

} // namespace orv::db
