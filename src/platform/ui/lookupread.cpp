#include "platform/ui/lookupread.h"
#include "platform/db/pgsql.h"
#include <QRegularExpression>
#include <QSqlQuery>
#include <sqlite3.h>

namespace orv {

namespace lookup {

RawRow serverRow(const QByteArray& text, const QVariant& k)
{
    RawRow r{text.constData(), int(text.size())};
    bool whole = false;
    const qint64 n = k.toLongLong(&whole);
    if (!k.isNull() && whole && k.typeId() != QMetaType::QString) {
        r.wholeKey = true;
        r.key = n;
    } else if (!k.isNull()) {
        r.other = k.toString();
    }
    return r;
}

void addRow(ListRows& r, const RawRow& row)
{
    if (row.wholeKey) r.add(row.text, row.bytes, row.key);
    else r.otherKey.insert(r.add(row.text, row.bytes), row.other);
}
namespace {

// The filter of a source that leaves out rows without a text.
QString skipped(const LookupSource& s)
{
    return s.skipEmpty ? QString(" WHERE \"%1\" IS NOT NULL AND \"%1\" <> ''").arg(s.field) : QString();
}

// Steps a list's statement, handing each row to `row`; returns the last step's code.
template <class Row> int eachRow(sqlite3_stmt* st, Row&& row)
{
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        RawRow r{reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0)};
        switch (sqlite3_column_type(st, 1)) {
        case SQLITE_INTEGER:
            r.wholeKey = true;
            r.key = sqlite3_column_int64(st, 1);
            break;
        case SQLITE_NULL: break;
        default:
            r.other = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                        sqlite3_column_bytes(st, 1));
        }
        row(r);
    }
    return rc;
}

// Steps the rows of `SELECT field, key FROM table [suffix]`. On SQLite straight on the
// connection's handle, through `loop` (a statement -> the last step's code): lists run to hundreds
// of thousands of rows, and Qt SQL's variant per value costs twice the statement. On the data
// server through the data layer, handing each row to `row`.
template <class Row, class Loop>
void stepRows(const LookupSource& s, const QString& suffix, qsizetype* count, Row&& row, Loop&& loop)
{
    const QSqlDatabase con = db::open(s.file);
    const QString where = skipped(s);
    const QString select = QString("SELECT \"%1\", %2 FROM \"%3\"%4%5").arg(s.field, s.key, s.table, where, suffix);
    sqlite3* handle = db::sqliteHandle(con);
    if (!handle) {
        // Counting first would read the table twice on the server.
        db::Query q(s.file, select);
        q.exec();
        while (q.next()) {
            const QByteArray text = q.value(0).toString().toUtf8();
            row(serverRow(text, q.value(1)));
        }
        return;
    }
    if (count) *count = db::scalar(s.file, QString("SELECT COUNT(*) FROM \"%1\"%2").arg(s.table, where)).toLongLong();
    const QByteArray sql = select.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        throw Error(sqlite3_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle)));
    const int rc = loop(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw Error(sqlite3_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle)));
}

#if defined(__x86_64__) && defined(__GNUC__)
// Built twice, the AVX2 form taken where the processor has it. SQLite copies each row through the
// C library; on some processors its AVX-512 routines leave the plain SSE code that follows running
// at half speed (a list of 600,000 names took 150 ms instead of 75), and VEX-encoded code is spared.
#define ORV_ROW_LOOP [[gnu::target_clones("avx2", "default")]]
#else
#define ORV_ROW_LOOP
#endif

// Reads a list's statement into its rows.
ORV_ROW_LOOP int fillRows(sqlite3_stmt* st, ListRows& r)
{
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const int bytes = sqlite3_column_bytes(st, 0);
        switch (sqlite3_column_type(st, 1)) {
        case SQLITE_INTEGER: r.add(text, bytes, sqlite3_column_int64(st, 1)); break;
        case SQLITE_NULL: r.otherKey.insert(r.add(text, bytes), QVariant()); break;
        default:
            r.otherKey.insert(r.add(text, bytes),
                              QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                                sqlite3_column_bytes(st, 1)));
        }
    }
    return rc;
}

// Whether the database gives the rows in text order without sorting them, through an index on
// the field in the same case- and accent-blind collation.
bool indexGivesOrder(const LookupSource& s)
{
    const QSqlDatabase con = db::open(s.file);
    // The server's plans read differently; its lists are sorted here.
    if (!db::sqliteHandle(con)) return false;
    QSqlQuery q(con);
    if (!q.exec(QString("EXPLAIN QUERY PLAN SELECT \"%1\", %2 FROM \"%3\"%4 ORDER BY \"%1\" COLLATE PTBR")
                    .arg(s.field, s.key, s.table, skipped(s))))
        return false;
    bool sorts = false;
    while (q.next()) sorts |= q.value(3).toString().contains("TEMP B-TREE");
    return !sorts;
}

// Whether two texts are surely different once folded: they first differ at an ASCII character
// in both that differs in more than case. Neighbours in a list mostly do, and this builds nothing.
[[gnu::always_inline]] inline bool plainlyDifferent(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype k = 0;
    while (k < n && a[k] == b[k]) ++k;
    if (k == n) return false;
    const auto lower = [](uchar c) { return c >= 'A' && c <= 'Z' ? uchar(c + 32) : c; };
    const uchar x = uchar(a[k]), y = uchar(b[k]);
    return x < 0x80 && y < 0x80 && lower(x) != lower(y);
}

// Rows equal when folded are shown in plain order among themselves ("a" before "Á"); the index
// leaves them in table order. Identical texts keep the index's order.
ORV_ROW_LOOP void orderTies(ListRows& r)
{
    const size_t n = r.entries.size();
    for (size_t i = 0; i + 1 < n;) {
        size_t j = i + 1;
        while (j < n && !plainlyDifferent(r.bytesOf(quint32(i)), r.bytesOf(quint32(j))) &&
               foldedEqual(r.bytesOf(quint32(i)), r.bytesOf(quint32(j))))
            ++j;
        bool plain = true;
        for (size_t k = i + 1; k < j && plain; ++k) plain = r.bytesOf(quint32(k - 1)) == r.bytesOf(quint32(k));
        if (!plain) {
            r.ownOrder();
            std::stable_sort(r.order.begin() + i, r.order.begin() + j,
                             [&](quint32 a, quint32 b) { return r.textOf(a) < r.textOf(b); });
        }
        i = j;
    }
}

// Whether the rows of a list keyed by rowid can be read from an index that holds its field: far
// fewer pages than the table's own rows, which carry every other field of the register.
bool indexCoversList(const LookupSource& s)
{
    const QSqlDatabase con = db::open(s.file);
    if (!db::sqliteHandle(con) || s.key.compare("rowid", Qt::CaseInsensitive) != 0) return false;
    QSqlQuery q(con);
    if (!q.exec(QString("EXPLAIN QUERY PLAN SELECT \"%1\", rowid FROM \"%2\"%3").arg(s.field, s.table, skipped(s))))
        return false;
    bool covering = false;
    while (q.next()) covering |= q.value(3).toString().contains("COVERING INDEX");
    return covering;
}

// Every row of `SELECT field, key FROM table [suffix]` as a list's rows, in the order read.
ListRows readAll(const LookupSource& s, const QString& suffix)
{
    ListRows r;
    qsizetype count = 0;
    bool first = true;
    stepRows(
        s, suffix, &count,
        [&](const RawRow& row) {
            if (first) r.reserve(count, count * 24);
            first = false;
            addRow(r, row);
        },
        [&](sqlite3_stmt* st) {
            r.reserve(count, count * 24);
            return fillRows(st, r);
        });
    r.finish();
    return r;
}

// Puts rows keyed by rowid in rowid order. Rowids mostly run from 1 with few gaps: each row is
// then placed at its rowid in one pass (a list of 600,000 names in a few milliseconds instead of
// some forty for a sort); rowids spread wide are sorted.
void putInRowidOrder(ListRows& r)
{
    const size_t n = r.entries.size();
    if (n == 0) return;
    qint64 lo = r.entries[0].key, hi = lo;
    for (size_t e = 1; e < n; ++e) {
        lo = std::min(lo, r.entries[e].key);
        hi = std::max(hi, r.entries[e].key);
    }
    r.order.clear();
    r.order.reserve(n);
    if (quint64(hi - lo) < 4 * quint64(n)) {
        constexpr quint32 kNone = 0xFFFFFFFF;
        std::vector<quint32> at(size_t(hi - lo) + 1, kNone);
        for (quint32 e = 0; e < n; ++e) at[size_t(r.entries[e].key - lo)] = e;
        for (quint32 e : at)
            if (e != kNone) r.order.push_back(e);
        return;
    }
    std::vector<std::pair<qint64, quint32>> byRowid(n);
    for (quint32 e = 0; e < n; ++e) byRowid[e] = {r.entries[e].key, e};
    std::sort(byRowid.begin(), byRowid.end());
    for (const auto& k : byRowid) r.order.push_back(k.second);
}

// Reads a source into a list's rows: in the index's order when it gives the list's order, else
} // namespace

// read as it comes and put in order by folded keys; tableOrder lists keep the table's order.
ListRows readRows(const LookupSource& s, bool tableOrder)
{
    if (tableOrder && indexCoversList(s)) {
        // Read from the field's index and put back in table order by rowid.
        ListRows r = readAll(s, "");
        putInRowidOrder(r);
        return r;
    }
    const bool indexed = !tableOrder && indexGivesOrder(s);
    ListRows r = readAll(s, tableOrder ? " ORDER BY rowid"
                            : indexed  ? QString(" ORDER BY \"%1\" COLLATE PTBR").arg(s.field)
                                       : "");
    r.textOrder = !tableOrder;
    if (indexed) orderTies(r);
    else if (!tableOrder) {
        std::vector<QString> keys;
        keys.reserve(r.entries.size());
        for (quint32 e = 0; e < r.entries.size(); ++e) keys.push_back(sortKey(r.textOf(e)));
        r.ownOrder();
        std::stable_sort(r.order.begin(), r.order.end(), [&](quint32 a, quint32 b) {
            const int c = keys[a].compare(keys[b]);
            return c != 0 ? c < 0 : r.textOf(a) < r.textOf(b);
        });
    }
    return r;
}

std::optional<ServerSteps> serverSteps(const LookupSource& s, bool tableOrder)
{
    const QSqlDatabase con = db::open(s.file);
    if (db::sqliteHandle(con)) return std::nullopt;
    ServerSteps st;
    st.textOrder = !tableOrder;
    const bool byRowid = s.key.compare("rowid", Qt::CaseInsensitive) == 0;
    st.rowidColumn = byRowid ? 1 : 2;
    const QString cols = QString("\"%1\", %2").arg(s.field, byRowid ? QString("rowid") : s.key + ", rowid");
    const QString filter = s.skipEmpty ? QString(" AND \"%1\" IS NOT NULL AND \"%1\" <> ''").arg(s.field) : QString();
    const QString from = QString("SELECT %1 FROM \"%2\" WHERE ").arg(cols, s.table);
    if (tableOrder) {
        st.first = from + "1 = 1" + filter + " ORDER BY rowid LIMIT %1";
        st.next = from + "rowid > ?" + filter + " ORDER BY rowid LIMIT %1";
    } else {
        const QString key = QString("sort_key(\"%1\")").arg(s.field);
        const QString order = QString(" ORDER BY %1, \"%2\" COLLATE ucs_basic, rowid LIMIT %3").arg(key, s.field);
        if (!s.skipEmpty) st.nulls = from + key + " IS NULL ORDER BY rowid";
        st.first = from + key + " IS NOT NULL" + filter + order;
        st.next = from +
                  QString("(%1, \"%2\" COLLATE ucs_basic, rowid) > (sort_key(CAST(? AS TEXT)), CAST(? AS "
                          "TEXT) COLLATE ucs_basic, ?)")
                      .arg(key, s.field) +
                  filter + order;
    }
    // Only a text field has the text order (a number sorts as a number there), and only an index
    // that gives the order spares the server sorting every row before the first.
    if (!tableOrder &&
        !db::scalar(s.file,
                    "SELECT atttypid = 'text'::regtype FROM pg_attribute JOIN pg_class ON pg_class.oid = "
                    "attrelid WHERE relnamespace = current_schema()::regnamespace AND lower(relname) = "
                    "lower(?) AND lower(attname) = lower(?) AND NOT attisdropped",
                    {s.table, s.field})
             .toBool())
        return std::nullopt;
    db::Query plan(s.file, "EXPLAIN " + st.first.arg(100));
    plan.exec();
    // A plan node that sorts every row ("Sort"), not one that sorts rows already in order by a leading
    // key ("Incremental Sort") nor a node's "Sort Key:" detail line.
    static const QRegularExpression sortNode(R"(^\s*(->\s+)?Sort\s\s)");
    while (plan.next())
        if (sortNode.match(plan.value(0).toString()).hasMatch()) return std::nullopt;
    return st;
}

double stepCeilingMs() { return double(db::pg::timeLimitMs(db::pg::Patience::Interactive)) / kStepsInLimit; }

bool serverDidNotAnswer(const Error& e) { return e.number() == Error::kConnectionLost || e.number() == 3044; }

} // namespace lookup

lookup::ListRows ListFill::read(int limit)
{
    lookup::ListRows r;
    const auto take = [&](db::Query& q) {
        if (started)
            for (const QVariant& v : std::as_const(after)) q.bind(v);
        q.exec();
        int rows = 0;
        QVariant lastRowid;
        while (q.next()) {
            const QVariant text = q.value(0);
            const QByteArray u = text.toString().toUtf8();
            lookup::addRow(r, lookup::serverRow(u, q.value(1)));
            ++rows;
            if (steps.textOrder && text.isNull()) continue; // read before the first step, in rowid order
            lastRowid = q.value(steps.rowidColumn);
            if (!steps.textOrder) continue;
            if (inOrder && !last.isNull() && lookup::textOrder(last, u) > 0) inOrder = false;
            last = u;
        }
        q.raw().finish();
        if (lastRowid.isValid()) {
            const QString t = QString::fromUtf8(last);
            after = steps.textOrder ? QVariantList{t, t, lastRowid} : QVariantList{lastRowid};
        }
        return rows;
    };
    if (!started) {
        if (!steps.nulls.isEmpty()) {
            db::Query nulls(file, steps.nulls);
            take(nulls);
        }
        db::Query first(file, steps.first.arg(limit));
        done = take(first) < limit;
        started = true;
    } else {
        std::unique_ptr<db::Query>& q = next[limit];
        if (!q) q = std::make_unique<db::Query>(file, steps.next.arg(limit));
        done = take(*q) < limit;
    }
    r.finish();
    return r;
}

QList<LookupEntry> readLookup(const LookupSource& s)
{
    QList<LookupEntry> out;
    qsizetype count = 0;
    const auto row = [&](const lookup::RawRow& row) {
        if (out.isEmpty()) out.reserve(count);
        out.push_back({row.text ? QString::fromUtf8(row.text, row.bytes) : QString(),
                       row.wholeKey ? QVariant(row.key) : row.other});
    };
    lookup::stepRows(s, " ORDER BY rowid", &count, row, [&](sqlite3_stmt* st) { return lookup::eachRow(st, row); });
    return out;
}

} // namespace orv
