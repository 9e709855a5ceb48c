#include "platform/db/ownchanges.h"
#include "platform/db/database.h"
#include "platform/db/dbinternal.h"
#include <QHash>
#include <QList>
#include <QSqlField>
#include <deque>
#include <functional>

namespace orv::db {

namespace {
struct OwnChange {
    DataFile file;
    QString table; // its key (tableKey)
    QString sql;   // as the statements name it
    QVariant rowid;
    QSqlRecord before;
    std::optional<QSqlRecord> after; // none: deleted
    quint64 serial = 0;              // its place among the changes kept, from 1
};
quint64 g_serial = 0; // the last change kept
const QString kMark = QStringLiteral("orvela_loaded_after");

// The writes of one transaction still under way, by connection, and those committed, oldest first.
QHash<QString, QList<OwnChange>>& pending()
{
    static QHash<QString, QList<OwnChange>> p;
    return p;
}
std::deque<OwnChange>& kept()
{
    static std::deque<OwnChange> k;
    return k;
}
// Enough for the changes of a working day's screens; the oldest go first.
constexpr size_t kKept = 2000;

// The table's name as every caller may write it ("membros", "\"membros\"").
QString tableKey(const QString& table)
{
    QString t = table.trimmed();
    t.remove('"');
    return t.toLower();
}
} // namespace

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == QMetaType::QByteArray || b.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    return a.toString() == b.toString();
}

bool sameRow(const QSqlRecord& a, const QSqlRecord& b)
{
    bool shared = false;
    for (int i = 0; i < a.count(); ++i) {
        const int j = b.indexOf(a.fieldName(i));
        if (j < 0) continue;
        shared = true;
        if (!sameValue(a.value(i), b.value(j))) return false;
    }
    return shared;
}

void expectOwnChange(DataFile f, const QString& table, const QString& keyField, const QVariant& key,
                     const QSqlRecord& before)
{
    // The connection the write runs on (one file's statements may run on another's, in a save over both).
    const QString connection = open(f).connectionName();
    // Only a write's own transaction says when the change is stored.
    if (!inTransaction().contains(connection)) return;
    Query q(f, QString("SELECT rowid FROM %1 WHERE %2 = ? ORDER BY rowid LIMIT 1").arg(table, keyField));
    q.bind(key).exec();
    if (!q.next()) return;
    pending()[connection].push_back({f, tableKey(table), table, q.value(0), before, std::nullopt});
}

void readBackOwnChanges(const QString& connection)
{
    auto it = pending().find(connection);
    if (it == pending().end()) return;
    try {
        for (OwnChange& c : *it) {
            Query q(c.file, QString("SELECT * FROM %1 WHERE rowid = ?").arg(c.sql));
            q.bind(c.rowid).exec();
            c.after = q.next() ? std::optional<QSqlRecord>(q.raw().record()) : std::nullopt;
        }
    } catch (const Error&) {
        // A read that fails inside the transaction fails the write with it: on a server the transaction is
        // over, and a COMMIT would end it without storing anything.
        pending().erase(it);
        throw;
    }
}

void keepOwnChanges(const QString& connection)
{
    QList<OwnChange> done = pending().take(connection);
    for (OwnChange& c : done) {
        c.serial = ++g_serial;
        kept().push_back(c);
    }
    while (kept().size() > kKept) kept().pop_front();
}

void forgetOwnChanges(const QString& connection) { pending().remove(connection); }

QSqlRecord markedLoaded(const QSqlRecord& row)
{
    if (row.isEmpty()) return row;
    QSqlRecord r = row;
    if (r.indexOf(kMark) < 0) r.append(QSqlField(kMark, QMetaType(QMetaType::ULongLong)));
    r.setValue(kMark, g_serial);
    return r;
}

bool changedHere(DataFile f, const QString& table, const QSqlRecord& loaded, const std::optional<QSqlRecord>& now)
{
    // A row whose load was not marked may have been loaded after any change noted: none is claimed.
    if (loaded.isEmpty() || loaded.indexOf(kMark) < 0) return false;
    const QString t = tableKey(table);
    const quint64 since = loaded.value(kMark).toULongLong();
    const auto& all = kept();
    // From the row loaded, each of this program's writes of it in turn; several may start from the same row.
    const std::function<bool(const QSqlRecord&, size_t)> reaches = [&](const QSqlRecord& from, size_t first) {
        for (size_t i = first; i < all.size(); ++i) {
            const OwnChange& c = all[i];
            if (c.serial <= since || c.file != f || c.table != t || !sameRow(c.before, from)) continue;
            if (!c.after) {
                if (!now) return true;
                continue;
            }
            if (now && sameRow(*c.after, *now)) return true;
            if (reaches(*c.after, i + 1)) return true;
        }
        return false;
    };
    return reaches(loaded, 0);
}

} // namespace orv::db
