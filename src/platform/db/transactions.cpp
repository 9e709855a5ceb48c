#include "platform/db/database.h"
#include "platform/db/dbinternal.h"
#include "platform/db/ownchanges.h"
#include "platform/db/pgsql.h"
#include <QSqlDriver>
#include <QSqlRecord>
#include <optional>
#include <utility>

// The checks that a change overwrites nothing unseen, and the transactions that writes run in.

namespace orv::db {

QSqlRecord confirmUnchanged(DataFile f, const QString& table, const QString& keyField, const QVariant& key,
                            const QSqlRecord& loaded, const QStringList& columns, bool deleting)
{
    if (loaded.isEmpty()) return {};
    const bool server = open(f).driverName() == "QPSQL";
    // On SQLite the write's transaction already keeps every other writer out.
    Query q(f, QString("SELECT * FROM %1 WHERE %2 = ? ORDER BY rowid LIMIT 1%3")
                   .arg(table, keyField, server ? " FOR UPDATE" : ""));
    q.bind(key).exec();
    // A change saved on another screen of this program is told as such, not as another workstation's.
    if (!q.next()) throw changedHere(f, table, loaded, std::nullopt) ? Error::deletedHere() : Error::deletedElsewhere();
    const QSqlRecord now = q.raw().record();
    QStringList names = columns;
    if (names.isEmpty())
        for (int i = 0; i < loaded.count(); ++i) names << loaded.fieldName(i);
    for (const QString& name : std::as_const(names)) {
        const int was = loaded.indexOf(name);
        const int is = now.indexOf(name);
        if (was >= 0 && is >= 0 && !sameValue(loaded.value(was), now.value(is)))
            throw(changedHere(f, table, loaded, now) ? Error::changedHere(deleting) : Error::changedElsewhere(deleting))
                .withDetail(QString("%1.%2").arg(table, name));
    }
    expectOwnChange(f, table, keyField, key, now);
    return now;
}

void holdRows(DataFile f, const QString& table, const QString& keyField, const QVariant& key)
{
    if (open(f).driverName() != "QPSQL") return;
    Query q(f, QString("SELECT 1 FROM %1 WHERE %2 = ? FOR UPDATE").arg(table, keyField));
    q.bind(key).exec();
}

namespace {
// Set when a COMMIT whose answer was lost turned out to be done.
bool g_lateCommit = false;
// The save under way's result as noted, and a save whose outcome the server did not tell.
QVariant g_saving;
std::optional<UnsettledSave> g_unsettled;
} // namespace

bool takeLateCommit() { return std::exchange(g_lateCommit, false); }

void noteSaving(const QVariant& what) { g_saving = what; }

std::optional<UnsettledSave> takeUnsettledSave() { return std::exchange(g_unsettled, std::nullopt); }

SaveFate fateOf(const UnsettledSave& save)
{
    switch (pg::fateOf({save.xid, save.session, save.mark, save.backend})) {
    case pg::Fate::Committed: return SaveFate::Stored;
    case pg::Fate::RolledBack: return SaveFate::NotStored;
    case pg::Fate::Unknown: break;
    }
    return SaveFate::Unknown;
}

Transaction::Transaction(DataFile f) : Transaction(open(f)) {}

Transaction::Transaction(const QSqlDatabase& db) : m_db(db)
{
    const bool pg = m_db.driverName() == "QPSQL";
    Query(m_db, pg ? "BEGIN" : "BEGIN IMMEDIATE").exec();
    inTransaction().insert(m_db.connectionName());
    g_lateCommit = false;
    g_saving = QVariant();
    g_unsettled.reset();
}

Transaction::~Transaction()
{
    inTransaction().remove(m_db.connectionName());
    brokenTransactions().remove(m_db.connectionName());
    forgetOwnChanges(m_db.connectionName());
    if (!m_done && m_db.isOpen()) {
        std::optional<pg::Deadline> limit;
        if (m_db.driverName() == "QPSQL") limit.emplace(m_db);
        QSqlQuery(m_db).exec("ROLLBACK");
    }
    // The transaction is over (or its connection closed): what its failed statement kept is freed now.
    keptStatements().remove(m_db.connectionName());
}

void Transaction::commit()
{
    // On a server the save leaves a mark of its own in its transaction, and its id and process are
    // taken: should the COMMIT's answer not come, the server is asked what became of it before the user
    // is told anything.
    if (brokenTransactions().contains(m_db.connectionName())) throw pg::lostConnection();
    // The rows this write changed, as it leaves them: its own (ownchanges.h).
    readBackOwnChanges(m_db.connectionName());
    pg::Save save;
    if (m_db.driverName() == "QPSQL") {
        QSqlQuery q(m_db);
        const pg::Deadline limit(m_db);
        if (!q.exec("SELECT transacao, chave::text, sinal::text, pg_backend_pid() FROM orvela.marca_gravacao()"))
            failOn(m_db, q.lastError(), limit.expired());
        q.next();
        save = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toLongLong()};
    }
    try {
        Query(m_db, "COMMIT").exec();
    } catch (const Error& e) {
        // An answer (a refused row) means nothing was stored. A connection that broke or was cut
        // before the answer came leaves the outcome unknown: the server is asked.
        if (m_db.isOpen() || save.xid.isEmpty()) throw;
        // The transaction is over, whatever became of it: what the screen does next is not part of it.
        m_done = true;
        brokenTransactions().remove(m_db.connectionName());
        switch (pg::fateOf(save)) {
        case pg::Fate::Committed:
            g_lateCommit = true;
            keepOwnChanges(m_db.connectionName());
            return;
        case pg::Fate::RolledBack: throw;
        case pg::Fate::Unknown:
            g_unsettled = UnsettledSave{save.xid, save.session, save.mark, save.backend, g_saving};
            throw pg::outcomeUnknown(e.detail());
        }
    }
    m_done = true;
    inTransaction().remove(m_db.connectionName());
    keepOwnChanges(m_db.connectionName());
}

} // namespace orv::db
