#include "platform/db/changes.h"
#include "platform/db/database.h"
#include "platform/db/pgsql.h"
#include <QHash>
#include <QSqlDriver>
#include <sqlite3.h>
#include <array>
#include <memory>

namespace orv::db {

namespace {

// One clock for the whole process, so a stamp from a closed connection never comes back.
quint64 g_clock = 0;
quint64 tick() { return ++g_clock; }

// What is known of one data file's connection. A table's stamp is the later of its own last
// write and the last change that may have touched any table (another connection's commit, a
// rollback, a write the update hook does not see).
struct Watch {
    sqlite3* handle = nullptr;
    bool server = false;
    // On the server: each table's count of changes, latest change and this connection's writes in its
    // transaction as last read, and the stamp given.
    struct Seen {
        qint64 count = 0, latest = 0, own = 0;
        quint64 stamp = 0;
    };
    QHash<QString, Seen> counters;
    std::shared_ptr<Query> counter;  // the read of a counter, prepared once per connection
    QHash<QString, quint64> written; // table (lower case) -> tick of its last write here
    quint64 anyTable = 0;
    qint64 dataVersion = -1;
    qint64 hookCalls = 0;     // rows the update hook has seen
    qint64 seenHookCalls = 0; // ... when the counts were last compared
    qint64 seenTotal = 0;     // sqlite3_total_changes64 then
};

std::array<Watch, 5> g_watch;

Watch& watchOf(DataFile f) { return g_watch[static_cast<size_t>(f)]; }

void onUpdate(void* arg, int, const char*, const char* table, sqlite3_int64)
{
    auto* w = static_cast<Watch*>(arg);
    ++w->hookCalls;
    w->written.insert(QString::fromUtf8(table).toLower(), tick());
}

// Rows read inside a transaction that is then rolled back were never there.
void onRollback(void* arg) { static_cast<Watch*>(arg)->anyTable = tick(); }

qint64 dataVersion(sqlite3* h)
{
    sqlite3_stmt* st = nullptr;
    qint64 v = -1;
    if (sqlite3_prepare_v2(h, "PRAGMA data_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

// The server keeps each table's count of changes and latest change (orvela.mudancas, kept by triggers,
// a few rows a table), and the count of this connection's writes of it in its transaction under way: one
// small read tells whether the table is as it was.
quint64 serverStamp(DataFile f, Watch& w, const QString& table)
{
    const QString name = table.toLower();
    if (!w.counter)
        w.counter = std::make_shared<Query>(
            f, "SELECT sum(n), max(versao), current_setting('orvela.mudou_' || to_regclass(format('%I.%I', "
               "CAST(? AS TEXT), CAST(? AS TEXT)))::oid, true) FROM orvela.mudancas WHERE esquema = ? AND tabela = ?");
    const std::shared_ptr<Query> q = w.counter; // a connection opened again by the read makes a new watch
    // The schema as a value of the column's collation, so that the index finds the table's rows.
    const QString schema = pg::schemaName(f);
    q->bind(schema).bind(name).bind(schema).bind(name).exec();
    const bool row = q->next();
    const qint64 count = row ? q->value(0).toLongLong() : 0, latest = row ? q->value(1).toLongLong() : 0;
    const qint64 own = row ? q->value(2).toLongLong() : 0;
    q->raw().finish();
    Watch::Seen& seen = w.counters[name];
    if (seen.stamp == 0 || seen.count != count || seen.latest != latest || seen.own != own)
        seen = {count, latest, own, tick()};
    return seen.stamp;
}

} // namespace

void watchChanges(const QSqlDatabase& connection, DataFile f)
{
    Watch& w = watchOf(f);
    w = Watch{};
    w.handle = sqliteHandle(connection);
    w.server = connection.driverName() == "QPSQL";
    w.anyTable = tick();
    if (!w.handle) return;
    w.dataVersion = dataVersion(w.handle);
    w.seenTotal = sqlite3_total_changes64(w.handle);
    sqlite3_update_hook(w.handle, onUpdate, &w);
    sqlite3_rollback_hook(w.handle, onRollback, &w);
}

void forgetWatches()
{
    for (Watch& w : g_watch) w.counter.reset();
}

quint64 tableStamp(DataFile f, const QString& table)
{
    open(f); // a connection opened again starts a new watch
    Watch& w = watchOf(f);
    if (w.server) return serverStamp(f, w, table);
    if (!w.handle) return tick(); // no way to know: always changed
    const qint64 v = dataVersion(w.handle);
    if (v != w.dataVersion) {
        w.dataVersion = v;
        w.anyTable = tick();
    }
    // The update hook misses rows deleted all at once (DELETE without WHERE) and tables without
    // rowid; the connection's count of changed rows does not, so a difference means "any table".
    const qint64 total = sqlite3_total_changes64(w.handle);
    if (total - w.seenTotal != w.hookCalls - w.seenHookCalls) w.anyTable = tick();
    w.seenTotal = total;
    w.seenHookCalls = w.hookCalls;
    return qMax(w.anyTable, w.written.value(table.toLower()));
}

} // namespace orv::db
