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
// The rows saves note to be read as their transaction commits, by connection, and those read.
struct SavedRows {
    DataFile file;
    QString name, sql;
    QVariantList values;
};
QHash<QString, QList<SavedRows>>& savedRowsPending()
{
    static QHash<QString, QList<SavedRows>> p;
    return p;
}
QHash<QString, QList<QSqlRecord>> g_savedRows;

void readBackSavedRows(const QString& connection)
{
    const QList<SavedRows> notes = savedRowsPending().take(connection);
    for (const SavedRows& n : notes) {
        Query q(n.file, n.sql);
        for (const QVariant& v : n.values) q.bind(v);
        q.exec();
        QList<QSqlRecord>& rows = g_savedRows[n.name];
        while (q.next()) rows << q.raw().record();
    }
}
} // namespace

bool takeLateCommit() { return std::exchange(g_lateCommit, false); }

void noteSaving(const QVariant& what) { g_saving = what; }

void noteSavedRows(DataFile f, const QString& name, const QString& sql, const QVariantList& values)
{
    const QSqlDatabase db = open(f);
    if (db.driverName() != "QPSQL" || !inTransaction().contains(db.connectionName())) return;
    savedRowsPending()[db.connectionName()].push_back({f, name, sql, values});
}

std::optional<UnsettledSave> takeUnsettledSave() { return std::exchange(g_unsettled, std::nullopt); }

qint64 savingNoted(DataFile f, const std::function<qint64()>& write)
{
    Transaction t(f);
    const qint64 row = write();
    noteSaving(row);
    t.commit();
    return row;
}

SaveFate fateOf(const UnsettledSave& save)
{
    switch (pg::fateOf({save.xid, save.session, save.mark, save.backend})) {
    case pg::Fate::Committed: return SaveFate::Stored;
    case pg::Fate::RolledBack: return SaveFate::NotStored;
    case pg::Fate::Unknown: break;
    }
    return SaveFate::Unknown;
}

Transaction::Transaction(DataFile f) : Transaction({f}) {}

Transaction::Transaction(std::initializer_list<DataFile> files)
{
    for (DataFile f : files)
        if (!m_files.contains(f)) m_files << f;
    // Every file made current first (created or brought up to date when new), before anything of the write.
    if (m_files.size() > 1)
        for (DataFile f : std::as_const(m_files)) open(f);
    const QSqlDatabase first = open(m_files.first());
    if (m_files.size() == 1 || first.driverName() == "QPSQL") {
        m_dbs = {first};
    } else {
        for (DataFile f : std::as_const(m_files)) m_dbs << open(f);
    }
    begin();
    // On the server the other files' statements run in this one transaction, in their own schemas.
    if (m_files.size() > 1 && first.driverName() == "QPSQL")
        joints().insert(first.connectionName(), Joint{m_files, m_files.first()});
}

Transaction::Transaction(const QSqlDatabase& db) : m_dbs{db} { begin(); }

void Transaction::begin()
{
    try {
        // Every file's lock is taken before the first write: two saves never hold one file each and wait
        // for the other's.
        for (const QSqlDatabase& db : std::as_const(m_dbs)) {
            Query(db, db.driverName() == "QPSQL" ? "BEGIN" : "BEGIN IMMEDIATE").exec();
            inTransaction().insert(db.connectionName());
        }
    } catch (...) {
        end();
        throw;
    }
    g_lateCommit = false;
    g_saving = QVariant();
    g_unsettled.reset();
    g_savedRows.clear();
}

Transaction::~Transaction() { end(); }

void Transaction::end()
{
    if (m_files.size() > 1 && !m_dbs.isEmpty()) joints().remove(m_dbs.first().connectionName());
    for (const QSqlDatabase& db : std::as_const(m_dbs)) {
        const QString name = db.connectionName();
        // Not begun, or already committed: nothing to undo on it.
        const bool under = inTransaction().remove(name);
        brokenTransactions().remove(name);
        forgetOwnChanges(name);
        savedRowsPending().remove(name);
        if (under && !m_done && db.isOpen()) {
            std::optional<pg::Deadline> limit;
            if (db.driverName() == "QPSQL") limit.emplace(db);
            QSqlQuery(db).exec("ROLLBACK");
        }
        // The transaction is over (or its connection closed): what its failed statement kept is freed now.
        keptStatements().remove(name);
    }
}

void Transaction::commit()
{
    const QSqlDatabase& db = m_dbs.first();
    // The rows this write changed, as it leaves them: its own (ownchanges.h). Read while every file's
    // statements still run in the transaction.
    if (!brokenTransactions().contains(db.connectionName()))
        for (const QSqlDatabase& d : std::as_const(m_dbs)) {
            readBackOwnChanges(d.connectionName());
            // A read that fails fails the write, as above.
            readBackSavedRows(d.connectionName());
        }
    // Nothing of the other files runs on this connection once its transaction ends.
    if (m_files.size() > 1) joints().remove(db.connectionName());
    // On a server the save leaves a mark of its own in its transaction, and its id and process are
    // taken: should the COMMIT's answer not come, the server is asked what became of it before the user
    // is told anything.
    if (brokenTransactions().contains(db.connectionName())) throw pg::lostConnection();
    if (db.driverName() != "QPSQL") {
        // Two SQLite files commit back to back; a later one refused leaves the earlier ones stored.
        for (qsizetype i = 0; i < m_dbs.size(); ++i) {
            try {
                Query(m_dbs[i], "COMMIT").exec();
            } catch (const Error& e) {
                if (i == 0) throw;
                throw PartlyStored(m_files.mid(0, i), m_files.mid(i), e);
            }
            inTransaction().remove(m_dbs[i].connectionName());
            keepOwnChanges(m_dbs[i].connectionName());
        }
        m_done = true;
        return;
    }
    pg::Save save;
    {
        QSqlQuery q(db);
        const pg::Deadline limit(db);
        if (!q.exec("SELECT transacao, chave::text, sinal::text, pg_backend_pid() FROM orvela.marca_gravacao()"))
            failOn(db, q.lastError(), limit.expired());
        q.next();
        save = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toLongLong()};
    }
    try {
        Query(db, "COMMIT").exec();
    } catch (const Error& e) {
        // An answer (a refused row) means nothing was stored, and the transaction is over. A connection that
        // broke or was cut before the answer came leaves the outcome unknown: the server is asked.
        if (db.isOpen()) m_done = true;
        if (db.isOpen() || save.xid.isEmpty()) throw;
        // The transaction is over, whatever became of it: what the screen does next is not part of it.
        m_done = true;
        brokenTransactions().remove(db.connectionName());
        switch (pg::fateOf(save)) {
        case pg::Fate::Committed:
            g_lateCommit = true;
            keepOwnChanges(db.connectionName());
            return;
        case pg::Fate::RolledBack: throw;
        case pg::Fate::Unknown:
            g_unsettled = UnsettledSave{save.xid, save.session, save.mark, save.backend, g_saving, g_savedRows};
            throw pg::outcomeUnknown(e.detail());
        }
    }
    m_done = true;
    inTransaction().remove(db.connectionName());
    keepOwnChanges(db.connectionName());
}

PartlyStored::PartlyStored(const QList<DataFile>& stored, const QList<DataFile>& notStored, const Error& cause)
    : Error(kPartlyStored,
            [&] {
                QStringList sim, nao;
                for (DataFile f : stored) sim << fileInWords(f);
                for (DataFile f : notStored) nao << fileInWords(f);
                // A file's own trouble (its disk full...) says why, and what to do before saving the rest.
                return QString("A gravação foi feita só em parte: o que ia para %1 foi gravado, mas o que ia para "
                               "%2 não foi.")
                           .arg(sim.join(" e "), nao.join(" e ")) +
                       (cause.fileTrouble().isEmpty() ? QString() : " " + cause.fileTrouble());
            }()),
      stored(stored), notStored(notStored)
{
    withDetail(cause.detail().isEmpty() ? cause.description() : cause.description() + " [" + cause.detail() + "]");
    withFileTrouble(cause.fileTrouble());
}

} // namespace orv::db
