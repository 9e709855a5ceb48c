#include "platform/ui/lookuplist.h"
#include "platform/db/changes.h"
#include "platform/db/database.h"
#include "platform/db/pgsql.h"
#include "platform/ui/userinput.h"
#include <QApplication>
#include <QFocusEvent>
#include <QAbstractListModel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QListWidget>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QProxyStyle>
#include <QSqlDriver>
#include <QSqlQuery>
#include <sqlite3.h>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <type_traits>
#include <utility>
#include <numeric>
#include <optional>
#include <vector>

namespace orv {

namespace {
constexpr char16_t kWhole = 0xFFFF;

// Latin-1 folded one character at a time, through a table the database's own folding fills;
// kWhole where a character folds to more than one (ß).
char16_t foldLatin1(char16_t c)
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int c = 0; c < 256; ++c) {
            const QString f = db::fold(QString(QChar(c)));
            t[c] = f.size() == 1 ? f[0].unicode() : kWhole;
        }
        return t;
    }();
    return c < 256 ? table[c] : kWhole;
}

// The folded form of a list entry. Latin-1 text, by far the usual case, is folded through the
// table, so a list of thousands sorts quickly; any other text is folded whole.
QString sortKey(const QString& s)
{
    QString out(s.size(), Qt::Uninitialized);
    QChar* o = out.data();
    for (QChar c : s) {
        const char16_t f = foldLatin1(c.unicode());
        if (f == kWhole) return db::fold(s);
        *o++ = QChar(f);
    }
    return out;
}

// The next character of UTF-8 text (the database's own, so well formed).
char32_t nextChar(const uchar*& p, const uchar* end)
{
    const uint c = *p;
    if (c < 0x80 || end - p < 2) return ++p, c;
    if (c < 0xE0) return p += 2, ((c & 0x1F) << 6) | (p[-1] & 0x3F);
    if (c < 0xF0 || end - p < 4) return p += 3, ((c & 0x0F) << 12) | ((p[-2] & 0x3F) << 6) | (p[-1] & 0x3F);
    return p += 4, ((c & 0x07) << 18) | ((p[-3] & 0x3F) << 12) | ((p[-2] & 0x3F) << 6) | (p[-1] & 0x3F);
}

// The order of two UTF-8 texts once folded (negative, 0 or positive), without making either
// folded text when both are Latin-1, as nearly every name is.
int foldedCompare(QByteArrayView a, QByteArrayView b)
{
    if (a == b) return 0;
    const auto whole = [&] { return sortKey(QString::fromUtf8(a)).compare(sortKey(QString::fromUtf8(b))); };
    const auto* p = reinterpret_cast<const uchar*>(a.data());
    const auto* q = reinterpret_cast<const uchar*>(b.data());
    const uchar *pe = p + a.size(), *qe = q + b.size();
    while (p < pe && q < qe) {
        const char32_t x = nextChar(p, pe), y = nextChar(q, qe);
        const char16_t fx = x < 256 ? foldLatin1(char16_t(x)) : kWhole, fy = y < 256 ? foldLatin1(char16_t(y)) : kWhole;
        if (fx == kWhole || fy == kWhole) return whole();
        if (fx != fy) return fx < fy ? -1 : 1;
    }
    // What is left may be marks that fold to nothing.
    const auto plain = [](const uchar* r, const uchar* e) {
        while (r < e) {
            const char32_t c = nextChar(r, e);
            if (c >= 256 || foldLatin1(char16_t(c)) == kWhole) return false;
        }
        return true;
    };
    if (!plain(p, pe) || !plain(q, qe)) return whole();
    return p < pe ? 1 : q < qe ? -1 : 0;
}

bool foldedEqual(QByteArrayView a, QByteArrayView b) { return foldedCompare(a, b) == 0; }
} // namespace

bool sortsBefore(const QString& a, const QString& b)
{
    const int c = sortKey(a).compare(sortKey(b));
    return c != 0 ? c < 0 : a < b;
}

void sortEntries(QList<LookupEntry>& entries)
{
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) keys.emplace_back(sortKey(entries[i].text), i);
    const auto before = [&](const auto& x, const auto& y) {
        const int c = x.first.compare(y.first);
        return c != 0 ? c < 0 : entries[x.second].text < entries[y.second].text;
    };
    // Rows read through an index on the field mostly come in order already.
    if (std::is_sorted(keys.begin(), keys.end(), before)) return;
    std::stable_sort(keys.begin(), keys.end(), before);
    QList<LookupEntry> sorted;
    sorted.reserve(entries.size());
    for (const auto& k : keys) sorted.push_back(std::move(entries[k.second]));
    entries = std::move(sorted);
}

namespace {
// A growable array of plain values whose appends compile to plain stores in the caller (the
// standard vector's growth paths are out-of-line calls, which the list's row loop must not make;
// see fillRows).
template <class T> class PlainArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    PlainArray() = default;
    PlainArray(PlainArray&& o) noexcept { swap(o); }
    PlainArray& operator=(PlainArray&& o) noexcept
    {
        PlainArray t(std::move(o));
        swap(t);
        return *this;
    }
    ~PlainArray() { std::free(m_data); }
    const T* data() const { return m_data; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    size_t capacity() const { return m_capacity; }
    T& operator[](size_t i) { return m_data[i]; }
    const T& operator[](size_t i) const { return m_data[i]; }
    void reserve(size_t n)
    {
        if (n > m_capacity) grow(n);
    }
    void shrinkToFit() { grow(m_size); }
    [[gnu::always_inline]] void push(const T& v)
    {
        if (m_size == m_capacity) grow(std::max<size_t>(16, m_capacity * 2));
        m_data[m_size++] = v;
    }
    // Copied a word at a time: a list's texts are a few bytes each.
    [[gnu::always_inline]] void append(const T* s, size_t n)
    {
        if (m_size + n > m_capacity) grow(std::max(m_size + n, m_capacity * 2));
        T* d = m_data + m_size;
        size_t i = 0;
        for (; i + 8 <= n; i += 8) std::memcpy(d + i, s + i, 8 * sizeof(T));
        for (; i < n; ++i) d[i] = s[i];
        m_size += n;
    }

private:
    void swap(PlainArray& o) noexcept
    {
        std::swap(m_data, o.m_data);
        std::swap(m_size, o.m_size);
        std::swap(m_capacity, o.m_capacity);
    }
    [[gnu::noinline]] void grow(size_t n)
    {
        n = std::max<size_t>(n, 1);
        auto* p = static_cast<T*>(std::realloc(m_data, n * sizeof(T)));
        if (!p) throw std::bad_alloc();
        m_data = p;
        m_capacity = n;
    }
    T* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

// A list's rows as the combo shows them, with no object per row: the texts end to end in one
// UTF-8 buffer as the database holds them (made into a QString only for the rows shown), each
// row a slice of it and its key, and the order in which the rows are shown (empty: as read). At
// hundreds of thousands of rows this costs 16 to 20 bytes a row beside the text.
struct ListRows {
    struct Entry {
        quint32 start = 0;
        quint32 size = 0;
        qint64 key = 0; // when a whole number
    };
    PlainArray<char> text;
    size_t used = 0;
    PlainArray<Entry> entries;
    QHash<quint32, QVariant> otherKey; // keys that are no whole number (text, null)
    std::vector<quint32> order;        // shown row -> entry, when not as read

    void reserve(qsizetype rows, qsizetype bytes)
    {
        entries.reserve(rows);
        text.reserve(std::max<qsizetype>(bytes, 64));
    }
    [[gnu::always_inline]] quint32 add(const char* utf8, size_t bytes, qint64 key = 0)
    {
        text.append(utf8, bytes);
        entries.push({quint32(used), quint32(bytes), key});
        used += bytes;
        return quint32(entries.size() - 1);
    }
    quint32 add(const QString& t)
    {
        const QByteArray u = t.toUtf8();
        return add(u.constData(), u.size());
    }
    void setKey(quint32 e, const QVariant& k)
    {
        if (k.typeId() == QMetaType::LongLong || k.typeId() == QMetaType::Int) {
            entries[e].key = k.toLongLong();
            otherKey.remove(e);
        } else {
            otherKey.insert(e, k);
        }
    }
    QByteArrayView bytesOf(quint32 e) const { return QByteArrayView(text.data() + entries[e].start, entries[e].size); }
    QString textOf(quint32 e) const { return QString::fromUtf8(bytesOf(e)); }
    QVariant keyOf(quint32 e) const
    {
        if (!otherKey.isEmpty()) {
            const auto it = otherKey.constFind(e);
            if (it != otherKey.constEnd()) return *it;
        }
        return entries[e].key;
    }
    size_t size() const { return order.empty() ? entries.size() : order.size(); }
    quint32 entry(size_t row) const { return order.empty() ? quint32(row) : order[row]; }
    // Shown rows are about to be inserted or removed: the order is needed from now on.
    void ownOrder()
    {
        if (!order.empty() || entries.empty()) return;
        order.resize(entries.size());
        std::iota(order.begin(), order.end(), 0u);
    }
    // Much room left over is given back (one copy of the texts); a little is kept.
    void finish()
    {
        if (text.capacity() - text.size() > text.size() / 4) text.shrinkToFit();
    }
};

class LookupModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    // The view asks for every row's index when it lays a list out: no checks beyond the bounds.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        return row >= 0 && column == 0 && !parent.isValid() && size_t(row) < m_rows.size() ? createIndex(row, 0)
                                                                                           : QModelIndex();
    }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid() || size_t(i.row()) >= m_rows.size()) return {};
        const quint32 e = m_rows.entry(i.row());
        if (role == Qt::DisplayRole || role == Qt::EditRole) return m_rows.textOf(e);
        if (role == Qt::UserRole) return m_rows.keyOf(e);
        return {};
    }
    bool setData(const QModelIndex& i, const QVariant& v, int role) override
    {
        if (!i.isValid() || size_t(i.row()) >= m_rows.size()) return false;
        m_rows.ownOrder();
        quint32& e = m_rows.order[i.row()];
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            // A changed text is a new entry at the end; the old one stays until the next fill.
            const QVariant key = m_rows.keyOf(e);
            e = m_rows.add(v.toString());
            m_rows.setKey(e, key);
        } else if (role == Qt::UserRole) {
            m_rows.setKey(e, v);
        } else {
            return false;
        }
        emit dataChanged(i, i, {role});
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; }
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override
    {
        if (parent.isValid() || row < 0 || size_t(row) > m_rows.size() || count <= 0) return false;
        beginInsertRows({}, row, row + count - 1);
        m_rows.ownOrder();
        std::vector<quint32> added;
        for (int k = 0; k < count; ++k) added.push_back(m_rows.add(nullptr, 0));
        m_rows.order.insert(m_rows.order.begin() + row, added.begin(), added.end());
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override
    {
        if (parent.isValid() || row < 0 || count <= 0 || size_t(row + count) > m_rows.size()) return false;
        beginRemoveRows({}, row, row + count - 1);
        m_rows.ownOrder();
        m_rows.order.erase(m_rows.order.begin() + row, m_rows.order.begin() + row + count);
        if (m_rows.order.empty()) m_rows = ListRows{};
        endRemoveRows();
        return true;
    }
    void reset(ListRows rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        m_fillingAside = false;
        endResetModel();
    }
    // The rows shown are kept aside (the list shows none); takeAside gives them back. Rows still
    // being read go on to the rows set aside.
    void setAside()
    {
        beginResetModel();
        m_aside = std::move(m_rows);
        m_rows = ListRows{};
        m_fillingAside = true;
        endResetModel();
    }
    bool hasAside() const { return m_aside.size() > 0; }
    ListRows takeAside() { return std::exchange(m_aside, ListRows{}); }

    // Rows read after the list was installed, in their place after the rows read before.
    void append(const ListRows& more)
    {
        if (more.entries.empty()) return;
        ListRows& r = m_fillingAside ? m_aside : m_rows;
        const int from = int(r.size());
        if (!m_fillingAside) beginInsertRows({}, from, from + int(more.entries.size()) - 1);
        for (quint32 e = 0; e < more.entries.size(); ++e) {
            const quint32 added =
                r.add(more.text.data() + more.entries[e].start, more.entries[e].size, more.entries[e].key);
            if (!more.otherKey.isEmpty())
                if (const auto it = more.otherKey.constFind(e); it != more.otherKey.constEnd())
                    r.otherKey.insert(added, *it);
            if (!r.order.empty()) r.order.push_back(added);
        }
        if (!m_fillingAside) endInsertRows();
    }

    // The rows filled put in the lists' text order (the server gave another), the chosen one kept.
    void sortFilled()
    {
        ListRows& r = m_fillingAside ? m_aside : m_rows;
        std::vector<QString> keys(r.entries.size());
        for (quint32 e = 0; e < r.entries.size(); ++e) keys[e] = sortKey(r.textOf(e));
        std::vector<quint32> before(r.size());
        for (size_t row = 0; row < before.size(); ++row) before[row] = r.entry(row);
        std::vector<quint32> after = before;
        std::stable_sort(after.begin(), after.end(), [&](quint32 a, quint32 b) {
            const int c = keys[a].compare(keys[b]);
            return c != 0 ? c < 0 : r.textOf(a) < r.textOf(b);
        });
        if (m_fillingAside) {
            r.order = std::move(after);
            return;
        }
        emit layoutAboutToBeChanged();
        std::vector<int> rowOf(r.entries.size(), -1);
        for (size_t row = 0; row < after.size(); ++row) rowOf[after[row]] = int(row);
        const QModelIndexList was = persistentIndexList();
        QModelIndexList now;
        for (const QModelIndex& i : was) now << index(rowOf[before[size_t(i.row())]], 0);
        r.order = std::move(after);
        changePersistentIndexList(was, now);
        emit layoutChanged();
    }

private:
    ListRows m_rows;
    ListRows m_aside;
    bool m_fillingAside = false;
};

// One row of `SELECT field, key FROM table`: the text as UTF-8 and the key, a whole number when
// it is one.
struct RawRow {
    const char* text = nullptr;
    int bytes = 0;
    bool wholeKey = false;
    qint64 key = 0;
    QVariant other; // the key when it is no whole number
};

// A row read from the server: its text (kept by the caller) and its key.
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

// Where text a stands against text b in the lists' text order (negative: before), on their UTF-8.
int textOrder(QByteArrayView a, QByteArrayView b)
{
    if (a == b) return 0;
    const int c = foldedCompare(a, b);
    return c != 0 ? c : QString::fromUtf8(a).compare(QString::fromUtf8(b));
}

// How the server gives a list's rows in the list's order without sorting them: from an index on
// the folded field, the field itself and the row (see schema/main/140_listas_em_ordem.pg.sql), or
// for a list in table order from the rowid's; a step at a time, each step starting after the last
// row read. Rows without a text come first, as SQLite's index gives them.
struct ServerSteps {
    QString nulls; // the rows without a text (empty when the source leaves them out)
    QString first; // the first rows: the limit to fill in
    QString next;  // the rows after (text, rowid) or (rowid): the limit to fill in
    bool textOrder = true;
    int rowidColumn = 1;
};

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

} // namespace

namespace {
// The rows of a list's first step on the server (the popup's first screenful and pages beyond it), of
// the steps after it at first, at least and at most, and how long a step of the rest may keep the window
// from answering: a drop-down or a key that comes during a step waits for its end, and a list dropped down
// again shows within 10 ms, so a step takes a few milliseconds (its rows measured by time, as the
// server, the network and the machine allow).
constexpr int kFirstStep = 1000;
constexpr int kNextStep = 512;
constexpr int kLeastStep = 16;
constexpr int kLargestStep = 65536;
constexpr double kStepMs = 4;
// Whatever else sizes it, a step takes at most this part of the time a statement may wait for the server
// (pg_timeout), as measured: a server slowed down by other workstations, or by a table whose rows it must
// check one by one, still answers each step well in time.
constexpr int kStepsInLimit = 8;
// A step of the rest that the server did not answer in time (or whose connection broke) is read again,
// smaller, after these pauses, without a word: nobody waits for it. Past them the rest waits for the
// next drop-down or for a move that needs it.
constexpr int kQuietTries = 3;
constexpr int kQuietPauseMs = 1000;

double stepCeilingMs() { return double(db::pg::timeLimitMs(db::pg::Patience::Interactive)) / kStepsInLimit; }

// A server that did not answer in time, or could not be reached or asked again: the rows read are as they were.
bool serverDidNotAnswer(const Error& e) { return e.number() == Error::kConnectionLost || e.number() == 3044; }

// What a step of the rest costs: a part of its own (the round trip, the statement) and a part a row,
// told apart by two steps of different sizes. Sizes are powers of two (each its own prepared statement,
// a few in all).
class StepCost {
public:
    // The list's first step, for the first step of a read the user waits for when no other is known.
    void seed(qint64 rows, double ms)
    {
        if (rows > 0) m_seedPerRow = std::max(ms, 1e-3) / double(rows);
    }
    // Learns from a step of `rows` that took `ms`.
    void learn(qint64 rows, double ms)
    {
        if (rows <= 0) return;
        ms = std::max(ms, 1e-3);
        if (m_rows > 0 && m_rows != rows) {
            m_perRow = std::max((ms - m_ms) / double(rows - m_rows), ms / double(rows) / 16);
            m_own = std::clamp(ms - m_perRow * double(rows), 0.0, ms);
        } else if (m_own >= 0) {
            m_perRow = std::max(ms - m_own, ms / 16) / double(rows);
        }
        m_rows = rows;
        m_ms = ms;
        m_cap = std::min(kLargestStep, 2 * m_cap); // answered: the steps may grow again
    }
    // The rows of the next step read between the user's events, of about `budgetMs`, at most twice the
    // last. When the step's own part takes most of the budget (a slow network, a plan that reads far more
    // than the step), the rows are as many as cost as much again, so that the list comes in fewer such steps.
    int paced(double budgetMs, double ceilingMs) const
    {
        if (m_rows <= 0) return within(kNextStep, ceilingMs);
        const int most = int(std::min<qint64>(m_rows * 2, kLargestStep));
        if (m_own < 0) return within(most, ceilingMs); // one size seen: the next tells the parts apart
        const double fits = m_own < budgetMs / 2 ? (budgetMs - m_own) / m_perRow : m_own / m_perRow;
        int next = kNextStep;
        while (next * 2 <= fits && next < most) next *= 2;
        return within(next, ceilingMs);
    }
    // The rows of the next step of a read the user waits for: as many as take up to `ceilingMs`.
    int whole(double ceilingMs) const { return within(kLargestStep, ceilingMs); }
    // A step of `rows` went unanswered within the time limit: each row took at least the limit's share of
    // it, so the next step, of the rows that take the part of the limit a step may take, is that much
    // smaller; the steps grow again, twice at a time, as they are answered.
    int cut(int rows)
    {
        m_cap = std::max(kLeastStep, std::min(m_cap, rows) / kStepsInLimit);
        return m_cap;
    }

private:
    // What a step of `rows` is expected to take; unknown (0) before any step.
    double expected(int rows) const
    {
        if (m_own >= 0) return m_own + m_perRow * rows;
        if (m_rows > 0) return m_ms / double(m_rows) * rows;
        return m_seedPerRow * rows;
    }
    int within(int rows, double ceilingMs) const
    {
        rows = std::min(rows, m_cap);
        while (rows > kLeastStep && expected(rows) > ceilingMs) rows /= 2;
        return std::max(rows, kLeastStep);
    }

    qint64 m_rows = 0; // the last step
    double m_ms = 0;
    double m_own = -1, m_perRow = 0;
    double m_seedPerRow = 0;
    int m_cap = kLargestStep;
};
} // namespace

// A list being read from the server a step at a time: where the last step ended and whether the rows
// came in the lists' own text order. A change of the table while it is read moves the table's stamp
// past the one the list was filled for, so the next drop-down reads it again.
struct ListFill {
    DataFile file = DataFile::Main;
    ServerSteps steps;
    int size = 0; // rows the next step asks for
    StepCost cost;
    bool started = false, done = false, inOrder = true;
    int misses = 0;                                 // steps of the rest in a row that the server did not answer
    QVariantList after;                             // the last row's text twice and rowid, or its rowid
    QByteArray last;                                // the last text, as UTF-8
    std::map<int, std::unique_ptr<db::Query>> next; // the steps after the first by their rows, prepared once

    ListRows read(int limit)
    {
        ListRows r;
        const auto take = [&](db::Query& q) {
            if (started)
                for (const QVariant& v : std::as_const(after)) q.bind(v);
            q.exec();
            int rows = 0;
            QVariant lastRowid;
            while (q.next()) {
                const QVariant text = q.value(0);
                const QByteArray u = text.toString().toUtf8();
                addRow(r, serverRow(u, q.value(1)));
                ++rows;
                if (steps.textOrder && text.isNull()) continue; // read before the first step, in rowid order
                lastRowid = q.value(steps.rowidColumn);
                if (!steps.textOrder) continue;
                if (inOrder && !last.isNull() && textOrder(last, u) > 0) inOrder = false;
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
};

namespace {

// Hands a list its rows in one model reset, keeping what was typed.
void install(QComboBox* c, ListRows rows)
{
    const QString typed = c->currentText();
    const bool was = c->blockSignals(true);
    static_cast<LookupModel*>(c->model())->reset(std::move(rows));
    c->setCurrentIndex(-1);
    if (c->isEditable()) c->setEditText(typed);
    c->blockSignals(was);
}
} // namespace

QList<LookupEntry> readLookup(const LookupSource& s)
{
    QList<LookupEntry> out;
    qsizetype count = 0;
    const auto row = [&](const RawRow& row) {
        if (out.isEmpty()) out.reserve(count);
        out.push_back({row.text ? QString::fromUtf8(row.text, row.bytes) : QString(),
                       row.wholeKey ? QVariant(row.key) : row.other});
    };
    stepRows(s, " ORDER BY rowid", &count, row, [&](sqlite3_stmt* st) { return eachRow(st, row); });
    return out;
}

namespace {
// The style of the lists: the application's, but a list that cannot be typed in drops down below
// its box showing the rows in sight, as a typed one does, instead of a menu as tall as the screen
// that the style measures entry by entry (seconds for a list of a hundred thousand names).
class ListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override
    {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

// The view of a list's popup. A list view lays every row out whenever its rows change (tens of
// milliseconds for a list of hundreds of thousands, at every refill); a table of one column with
// rows of one fixed height places a row by arithmetic, so only the rows in sight cost anything.
class ListPopupView : public QTableView {
public:
    explicit ListPopupView(QWidget* parent = nullptr) : QTableView(parent)
    {
        horizontalHeader()->hide();
        verticalHeader()->hide();
        horizontalHeader()->setStretchLastSection(true);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setMinimumSectionSize(1);
        setShowGrid(false);
        setWordWrap(false);
        setSelectionBehavior(SelectRows);
        setSelectionMode(SingleSelection);
        setTabKeyNavigation(false);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollMode(ScrollPerItem);
    }
    // Every row one line of text, as the list shows it.
    void fitRowHeight()
    {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.text = QStringLiteral("Xg");
        option.features |= QStyleOptionViewItem::HasDisplay;
        const int h = itemDelegate()
                          ->sizeHint(option, model() && model()->rowCount() ? model()->index(0, 0) : QModelIndex())
                          .height();
        if (h > 0 && verticalHeader()->defaultSectionSize() != h) verticalHeader()->setDefaultSectionSize(h);
    }

    // What the list does before a move that needs its rows still being read.
    std::function<void()> needsEveryRow;

    void keyboardSearch(const QString& search) override
    {
        if (needsEveryRow) needsEveryRow();
        QTableView::keyboardSearch(search);
    }

protected:
    // Home and End go to the list's first and last rows, as in a list.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        if (action == MoveHome || action == MoveEnd) modifiers |= Qt::ControlModifier;
        // The end, or a page down past the rows read so far, is reached once every row is there.
        const int rows = model() ? model()->rowCount() : 0;
        if (needsEveryRow && (action == MoveEnd || ((action == MovePageDown || action == MoveDown) &&
                                                    currentIndex().row() + 2 * maxRowsInSight() >= rows)))
            needsEveryRow();
        return QTableView::moveCursor(action, modifiers);
    }

private:
    int maxRowsInSight() const
    {
        const int h = verticalHeader()->defaultSectionSize();
        return h > 0 ? viewport()->height() / h + 1 : 1;
    }
};

QStyle* listStyle()
{
    static QPointer<ListStyle> style;
    if (!style) {
        style = new ListStyle;
        style->setParent(qApp);
    }
    return style;
}
} // namespace

SortedCombo::SortedCombo(QWidget* parent, bool editable) : QComboBox(parent)
{
    setStyle(listStyle());
    setModel(new LookupModel(this));
    setView(new ListPopupView);
    // Rows taken out from outside (clear(), removeItem()) leave the list no longer what its table
    // held, so the next drop-down reads it again.
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] {
        cancelFill();
        m_stamp = 0;
    });
    // A list read from the server a step at a time reads its next rows between the user's events.
    m_fillTimer = new QTimer(this);
    m_fillTimer->setSingleShot(true);
    connect(m_fillTimer, &QTimer::timeout, this, &SortedCombo::fillStep);
    // Looking for an entry by its first letters, or going to the end, needs every row.
    static_cast<ListPopupView*>(view())->needsEveryRow = [this] { completeFill(); };
    setEditable(editable);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    if (editable) setCompleter(nullptr);
}

SortedCombo::SortedCombo(QWidget* parent, Order order, bool editable) : SortedCombo(parent, editable)
{
    setSorted(order == Order::Text);
}

SortedCombo::~SortedCombo() = default;

void SortedCombo::setSource(const LookupSource& source, int refillOn)
{
    cancelFill();
    m_source = source;
    m_refillOn = refillOn;
    m_stamp = m_asideStamp = 0;
}

void SortedCombo::setSorted(bool sorted)
{
    cancelFill();
    m_sorted = sorted;
    m_stamp = m_asideStamp = 0;
}

void SortedCombo::setEntries(QList<LookupEntry> entries)
{
    cancelFill();
    if (m_sorted) sortEntries(entries);
    ListRows rows;
    rows.reserve(entries.size(), 64);
    for (const LookupEntry& e : entries) rows.setKey(rows.add(e.text), e.key);
    rows.finish();
    install(this, std::move(rows));
    m_stamp = 0; // no longer what the source held
}

void SortedCombo::addSorted(const QString& text, const QVariant& key)
{
    int i = 0;
    if (m_sorted) {
        // The list is in order: the first entry the text sorts before, found by halves.
        int hi = count();
        while (i < hi) {
            const int mid = (i + hi) / 2;
            if (sortsBefore(text, itemText(mid))) hi = mid;
            else i = mid + 1;
        }
    } else {
        while (i < count() && !sortsBefore(text, itemText(i))) ++i;
    }
    cancelFill();
    m_stamp = 0;
    const bool was = blockSignals(true);
    insertItem(i, text, key);
    blockSignals(was);
}

QVariant SortedCombo::shownKey() const
{
    const int i = currentIndex();
    if (i < 0 || itemText(i) != currentText()) return {};
    return itemData(i);
}

void SortedCombo::setAside()
{
    auto* m = static_cast<LookupModel*>(model());
    const QString typed = currentText();
    const bool was = blockSignals(true);
    m->setAside();
    setCurrentIndex(-1);
    if (isEditable()) setEditText(typed);
    blockSignals(was);
    m_asideStamp = m_stamp;
    m_stamp = 0;
}

void SortedCombo::refill(bool stepwise)
{
    if (m_source.table.isEmpty()) return;
    const db::ReadForUser reading;
    try {
        // Taken before the read, so a change made while reading shows at the next drop-down.
        const quint64 stamp = db::tableStamp(m_source.file, m_source.table);
        auto* m = static_cast<LookupModel*>(model());
        if (stamp != m_stamp && stamp == m_asideStamp && m->hasAside()) {
            install(this, m->takeAside());
            m_stamp = stamp;
            m_asideStamp = 0;
        } else if (stamp != m_stamp) {
            cancelFill();
            m->takeAside();
            m_asideStamp = 0;
            ++m_reads;
            if (const auto steps = serverSteps(m_source, !m_sorted)) {
                auto fill = std::make_unique<ListFill>();
                fill->file = m_source.file;
                fill->steps = *steps;
                fill->size = kNextStep;
                QElapsedTimer took;
                took.start();
                ListRows first = fill->read(kFirstStep);
                fill->cost.seed(qint64(first.entries.size()), took.nsecsElapsed() / 1e6);
                install(this, std::move(first));
                m_stamp = stamp;
                if (fill->done) endFill(*fill);
                else m_fill = std::move(fill);
            } else {
                install(this, readRows(m_source, !m_sorted));
                m_stamp = stamp;
            }
        }
    } catch (const Error& e) {
        cancelFill();
        if (m_onError) m_onError(e);
        return;
    }
    if (!m_fill) return;
    m_fill->misses = 0;
    if (stepwise) m_fillTimer->start(UserInput::instance().givingWay());
    else completeFill();
}

void SortedCombo::fillStep()
{
    if (const int wait = UserInput::instance().givingWay()) m_fillTimer->start(wait);
    else step(true);
}

bool SortedCombo::step(bool paced)
{
    if (!m_fill) return false;
    const db::ReadForUser reading;
    try {
        QElapsedTimer took;
        took.start();
        ListRows rows = m_fill->read(m_fill->size);
        const qint64 read = qint64(rows.entries.size());
        static_cast<LookupModel*>(model())->append(rows);
        m_fill->cost.learn(read, took.nsecsElapsed() / 1e6);
        m_fill->misses = 0;
        m_fill->size = paced ? m_fill->cost.paced(kStepMs, stepCeilingMs()) : m_fill->cost.whole(stepCeilingMs());
    } catch (const Error& e) {
        stepFailed(e, paced);
        return false;
    }
    if (!m_fill->done) {
        if (paced) m_fillTimer->start(0);
        return true;
    }
    const std::unique_ptr<ListFill> fill = std::move(m_fill);
    endFill(*fill);
    return true;
}

void SortedCombo::stepFailed(const Error& e, bool paced)
{
    if (serverDidNotAnswer(e)) {
        // The rows read stay, and the rest is read on from the last of them, in smaller steps, on the
        // connection opened next (the statements prepared on this one go with it).
        m_fill->next.clear();
        m_fill->size = m_fill->cost.cut(m_fill->size);
        if (paced) {
            if (++m_fill->misses <= kQuietTries) m_fillTimer->start(kQuietPauseMs << (m_fill->misses - 1));
            return;
        }
    } else {
        cancelFill();
    }
    if (m_onError) m_onError(e);
}

void SortedCombo::completeFill()
{
    if (!m_fill) return;
    m_fillTimer->stop();
    m_fill->size = m_fill->cost.whole(stepCeilingMs());
    while (step(false)) {
    }
}

void SortedCombo::endFill(ListFill& fill)
{
    // The server's folding differs from the program's for some text: the program's order holds.
    if (!fill.inOrder) static_cast<LookupModel*>(model())->sortFilled();
}

void SortedCombo::cancelFill()
{
    if (!m_fill) return;
    m_fillTimer->stop();
    m_fill.reset();
    // What was read so far is not the whole table.
    m_stamp = m_asideStamp = 0;
}

void SortedCombo::prepare(bool stepwise)
{
    emit droppingDown();
    if (m_refillOn & ClearsTextOnDropDown) setEditText({});
    if (m_refillOn & OnDropDown) refill(stepwise);
    else if (!stepwise) completeFill();
}

void SortedCombo::dropDown() { prepare(false); }

bool SortedCombo::choose(const QString& text)
{
    completeFill();
    const int i = findText(text, Qt::MatchExactly);
    if (i < 0) return false;
    setCurrentIndex(i);
    emit activated(i);
    return true;
}

void SortedCombo::showPopup()
{
    UserInput::instance().note();
    prepare(true);
    if (auto* v = dynamic_cast<ListPopupView*>(view())) v->fitRowHeight();
    QComboBox::showPopup();
}

void SortedCombo::focusInEvent(QFocusEvent* e)
{
    QComboBox::focusInEvent(e);
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
    emit focusGained();
    if (m_refillOn & OnFocus) refill(true);
}

SortedCombo* tableList(QWidget* parent, const QString& name, const LookupSource& source, bool sorted,
                       std::function<void(const Error&)> onError)
{
    auto* c = new SortedCombo(parent);
    c->setObjectName(name);
    c->setSorted(sorted);
    c->setSource(source, SortedCombo::OnDropDown);
    c->setOnError(std::move(onError));
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(4);
    return c;
}

void fillSorted(QListWidget* list, QList<LookupEntry> entries)
{
    sortEntries(entries);
    const bool was = list->blockSignals(true);
    list->clear();
    for (const LookupEntry& e : entries) {
        auto* item = new QListWidgetItem(e.text, list);
        item->setData(Qt::UserRole, e.key);
    }
    list->setCurrentRow(-1);
    list->blockSignals(was);
}

void insertSorted(QListWidget* list, const QString& text, const QVariant& key)
{
    int i = 0;
    while (i < list->count() && !sortsBefore(text, list->item(i)->text())) ++i;
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, key);
    const bool was = list->blockSignals(true);
    list->insertItem(i, item);
    list->blockSignals(was);
}

} // namespace orv
