#include "platform/db/serverrows.h"
#include "platform/db/database.h"
#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>

namespace orv::db {

namespace {
const QString kCursor = QStringLiteral("orvela_linhas");
// The first batch fills a page or two of a list; each next one doubles, so that a long read makes
// few round trips without holding more than some thousands of rows at once.
constexpr int kFirstBatch = 100;
constexpr int kLargestBatch = 4000;
} // namespace

ServerRows::ServerRows(DataFile f, pg::Patience patience) : m_file(f), m_patience(patience) {}

ServerRows::~ServerRows() { end(); }

void ServerRows::end()
{
    // The connection goes with its transaction and cursor: nothing is sent, so that closing never
    // waits for a server that stopped answering. The rows read go first, as they belong to it.
    m_batch = QSqlQuery();
    if (!m_connection.isEmpty()) closeReader(m_connection);
    m_connection.clear();
    m_open = false;
}

void ServerRows::fail(const QSqlError& e, bool cut)
{
    // The transaction is gone with a cut or broken connection, and unusable after a failed statement:
    // the next start begins on a new connection.
    end();
    if (cut) throw pg::notAnswering(e.text(), pg::Call::Read);
    throw readError(e);
}

void ServerRows::run(const QString& sql)
{
    QSqlError e;
    bool cut = false;
    {
        const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        QSqlQuery q(db);
        const pg::Deadline limit(db, pg::Patience::Long);
        if (q.exec(sql)) return;
        e = q.lastError();
        cut = limit.expired();
    }
    fail(e, cut);
}

void ServerRows::start(const QString& sql, const QVariantList& values)
{
    m_batch = QSqlQuery();
    if (m_connection.isEmpty() || !QSqlDatabase::database(m_connection, false).isOpen()) {
        end();
        m_connection = openReader(m_file).connectionName();
        // The compiler of expressions would take longer than reading the first rows it is meant to speed up.
        run("BEGIN READ ONLY; SET LOCAL jit = off");
    } else if (m_open) {
        run("CLOSE " + kCursor);
    }
    m_open = false;
    QSqlError e;
    bool cut = false;
    {
        const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        const pg::Deadline limit(db, pg::Patience::Long);
        e = pg::execParams(db, "DECLARE " + kCursor + " NO SCROLL CURSOR FOR " + pg::translate(sql), values);
        cut = limit.expired();
    }
    if (e.isValid()) fail(e, cut);
    m_open = true;
    m_drained = false;
    m_batchSize = 0;
}

void ServerRows::fetch()
{
    // The first batch is the statement's start (the server may sort every row before it): it waits as
    // long as a statement of a report; the batches after it, the limit of what reads them.
    const pg::Patience patience = m_batchSize == 0 ? pg::Patience::Long : m_patience;
    m_batchSize = m_batchSize == 0 ? kFirstBatch : std::min(2 * m_batchSize, kLargestBatch);
    QSqlError e;
    bool cut = false;
    {
        const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        QSqlQuery q(db);
        const pg::Deadline limit(db, patience);
        if (q.exec(QString("FETCH %1 FROM %2").arg(m_batchSize).arg(kCursor))) {
            m_drained = q.size() < m_batchSize;
            m_batch = std::move(q);
            return;
        }
        e = q.lastError();
        cut = limit.expired();
    }
    fail(e, cut);
}

bool ServerRows::next()
{
    if (!m_open) return false;
    if (m_batch.isActive() && m_batch.next()) return true;
    if (m_drained) return false;
    fetch();
    return m_batch.next();
}

QList<QVariantList> readPlanned(DataFile f, const QString& sql, const QVariantList& values)
{
    QList<QVariantList> rows;
    // On the server the statement is a cursor's, whose plan is made for the values bound with it; held, it is
    // read to its end when declared, and its rows are then taken at once.
    const QSqlDatabase db = open(f);
    const bool server = db.driverName() == "QPSQL";
    const QString cursor = QStringLiteral("orvela_pagina");
    if (server) executeBound(f, "DECLARE " + cursor + " NO SCROLL CURSOR WITH HOLD FOR " + sql, values);
    try {
        Query q(f, server ? "FETCH ALL FROM " + cursor : sql);
        if (!server)
            for (const QVariant& v : values) q.bind(v);
        q.exec();
        const int n = q.raw().record().count();
        while (q.next()) {
            QVariantList row;
            row.reserve(n);
            for (int i = 0; i < n; ++i) row << q.value(i);
            rows << row;
        }
    } catch (...) {
        if (server && db.isOpen()) QSqlQuery(db).exec("CLOSE " + cursor);
        throw;
    }
    if (server) execute(f, "CLOSE " + cursor);
    return rows;
}

} // namespace orv::db
