#include "platform/ui/lookuplist.h"
#include "platform/db/changes.h"
#include "platform/db/database.h"
#include <QFocusEvent>
#include <QAbstractListModel>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringDecoder>
#include <sqlite3.h>
#include <algorithm>
#include <array>
#include <numeric>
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

// Whether two texts are the same once folded, without making either folded text.
bool foldedEqual(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = foldLatin1(a[i].unicode()), y = foldLatin1(b[i].unicode());
        if (x == kWhole || y == kWhole) return sortKey(a.toString()) == sortKey(b.toString());
        if (x != y) return false;
    }
    // What is left may be marks that fold to nothing.
    for (QChar c : (a.size() > n ? a : b).mid(n))
        if (foldLatin1(c.unicode()) == kWhole) return sortKey(a.toString()) == sortKey(b.toString());
    return a.size() == b.size();
}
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
// A list's rows as the combo shows them, with no object per row: the texts end to end in one
// buffer, each row a slice of it and its key, and the order in which the rows are shown. At
// hundreds of thousands of rows this costs 20 bytes a row beside the text.
struct ListRows {
    struct Slice {
        quint32 start = 0;
        quint32 size = 0;
    };
    QString text;            // capacity grows by doubling while reading
    qsizetype used = 0;
    std::vector<Slice> slice;
    std::vector<qint64> intKey;
    QHash<quint32, QVariant> otherKey; // keys that are no whole number (text, null)
    std::vector<quint32> order;        // shown row -> entry

    void reserve(qsizetype rows, qsizetype chars)
    {
        slice.reserve(rows);
        intKey.reserve(rows);
        order.reserve(rows);
        text.resize(std::max<qsizetype>(chars, 64));
    }
    QChar* room(qsizetype chars)
    {
        if (used + chars > text.size()) text.resize(std::max(text.size() * 2, used + chars));
        return text.data() + used;
    }
    quint32 addText(QStringView t)
    {
        std::copy(t.begin(), t.end(), room(t.size()));
        return close(t.size());
    }
    quint32 addUtf8(const char* utf8, qsizetype bytes, QStringDecoder& dec)
    {
        QChar* from = room(bytes);
        return close(dec.appendToBuffer(from, QByteArrayView(utf8, bytes)) - from);
    }
    // Ends the entry whose text was just written.
    quint32 close(qsizetype chars)
    {
        slice.push_back({quint32(used), quint32(chars)});
        used += chars;
        intKey.push_back(0);
        return quint32(slice.size() - 1);
    }
    void setKey(quint32 e, const QVariant& k)
    {
        if (k.typeId() == QMetaType::LongLong || k.typeId() == QMetaType::Int) {
            intKey[e] = k.toLongLong();
            otherKey.remove(e);
        } else {
            otherKey.insert(e, k);
        }
    }
    QStringView textOf(quint32 e) const { return QStringView(text.constData() + slice[e].start, slice[e].size); }
    QVariant keyOf(quint32 e) const
    {
        if (!otherKey.isEmpty()) {
            const auto it = otherKey.constFind(e);
            if (it != otherKey.constEnd()) return *it;
        }
        return intKey[e];
    }
    void finish()
    {
        text.truncate(used);
        text.squeeze();
    }
};

class LookupModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.order.size()); }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid() || size_t(i.row()) >= m_rows.order.size()) return {};
        const quint32 e = m_rows.order[i.row()];
        if (role == Qt::DisplayRole || role == Qt::EditRole) return m_rows.textOf(e).toString();
        if (role == Qt::UserRole) return m_rows.keyOf(e);
        return {};
    }
    bool setData(const QModelIndex& i, const QVariant& v, int role) override
    {
        if (!i.isValid() || size_t(i.row()) >= m_rows.order.size()) return false;
        const quint32 e = m_rows.order[i.row()];
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            // A changed text goes to the end of the buffer; the old one stays until the next fill.
            const QString t = v.toString();
            std::copy(t.begin(), t.end(), m_rows.room(t.size()));
            m_rows.slice[e] = {quint32(m_rows.used), quint32(t.size())};
            m_rows.used += t.size();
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
        if (parent.isValid() || row < 0 || size_t(row) > m_rows.order.size() || count <= 0) return false;
        beginInsertRows({}, row, row + count - 1);
        std::vector<quint32> added;
        for (int k = 0; k < count; ++k) added.push_back(m_rows.addText({}));
        m_rows.order.insert(m_rows.order.begin() + row, added.begin(), added.end());
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override
    {
        if (parent.isValid() || row < 0 || count <= 0 || size_t(row + count) > m_rows.order.size()) return false;
        beginRemoveRows({}, row, row + count - 1);
        m_rows.order.erase(m_rows.order.begin() + row, m_rows.order.begin() + row + count);
        endRemoveRows();
        return true;
    }
    void reset(ListRows rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    QStringView textAt(int row) const { return m_rows.textOf(m_rows.order[row]); }

private:
    ListRows m_rows;
};

// Steps the rows of `SELECT field, key FROM table [suffix]` straight on the connection's SQLite
// handle: lists run to hundreds of thousands of rows, and Qt SQL's variant per value costs twice
// the statement.
template <class Row>
void stepRows(const LookupSource& s, const QString& suffix, qsizetype* count, Row&& row)
{
    const QSqlDatabase con = db::open(s.file);
    const QVariant h = con.driver()->handle();
    sqlite3* handle = h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(h.data())
                                                                            : nullptr;
    if (!handle) throw Error(3044, "O driver SQLite não está disponível.");
    if (count) *count = db::scalar(s.file, QString("SELECT COUNT(*) FROM \"%1\"").arg(s.table)).toLongLong();
    const QByteArray sql = QString("SELECT \"%1\", %2 FROM \"%3\"%4").arg(s.field, s.key, s.table, suffix).toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        throw Error(sqlite3_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle)));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const QVariant key = sqlite3_column_type(st, 1) == SQLITE_INTEGER
                                 ? QVariant(qint64(sqlite3_column_int64(st, 1)))
                                 : QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
        row(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0), key);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw Error(sqlite3_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle)));
}

// Whether the database gives the rows in text order without sorting them, through an index on
// the field in the same case- and accent-blind collation.
bool indexGivesOrder(const LookupSource& s)
{
    const QSqlDatabase con = db::open(s.file);
    QSqlQuery q(con);
    if (!q.exec(QString("EXPLAIN QUERY PLAN SELECT \"%1\", %2 FROM \"%3\" ORDER BY \"%1\" COLLATE PTBR")
                    .arg(s.field, s.key, s.table)))
        return false;
    bool sorts = false;
    while (q.next()) sorts |= q.value(3).toString().contains("TEMP B-TREE");
    return !sorts;
}

// Rows equal when folded are shown in plain order among themselves ("a" before "Á"); the index
// leaves them in table order.
void orderTies(ListRows& r)
{
    auto& o = r.order;
    for (size_t i = 0; i + 1 < o.size();) {
        size_t j = i + 1;
        while (j < o.size() && foldedEqual(r.textOf(o[i]), r.textOf(o[j]))) ++j;
        if (j - i > 1)
            std::stable_sort(o.begin() + i, o.begin() + j,
                             [&](quint32 a, quint32 b) { return r.textOf(a) < r.textOf(b); });
        i = j;
    }
}

// Reads a source into a list's rows: in the index's order when it gives the list's order, else
// read as it comes and put in order by folded keys; tableOrder lists keep the table's order.
ListRows readRows(const LookupSource& s, bool tableOrder)
{
    const bool indexed = !tableOrder && indexGivesOrder(s);
    ListRows r;
    QStringDecoder dec(QStringDecoder::Utf8);
    qsizetype count = 0;
    bool first = true;
    stepRows(s, tableOrder ? " ORDER BY rowid" : indexed ? QString(" ORDER BY \"%1\" COLLATE PTBR").arg(s.field) : "",
             &count, [&](const char* text, int bytes, const QVariant& key) {
                 if (first) r.reserve(count, count * 24);
                 first = false;
                 const quint32 e = text ? r.addUtf8(text, bytes, dec) : r.close(0);
                 r.setKey(e, key);
             });
    r.finish();
    r.order.resize(r.slice.size());
    std::iota(r.order.begin(), r.order.end(), 0u);
    if (indexed) orderTies(r);
    else if (!tableOrder) {
        std::vector<QString> keys;
        keys.reserve(r.slice.size());
        for (quint32 e = 0; e < r.slice.size(); ++e) keys.push_back(sortKey(r.textOf(e).toString()));
        std::stable_sort(r.order.begin(), r.order.end(), [&](quint32 a, quint32 b) {
            const int c = keys[a].compare(keys[b]);
            return c != 0 ? c < 0 : r.textOf(a) < r.textOf(b);
        });
    }
    return r;
}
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
    stepRows(s, " ORDER BY rowid", &count, [&](const char* text, int bytes, const QVariant& key) {
        if (out.isEmpty()) out.reserve(count);
        out.push_back({text ? QString::fromUtf8(text, bytes) : QString(), key});
    });
    return out;
}

SortedCombo::SortedCombo(QWidget* parent, bool editable) : QComboBox(parent)
{
    setModel(new LookupModel(this));
    setEditable(editable);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    if (editable) setCompleter(nullptr);
}

void SortedCombo::setSource(const LookupSource& source, int refillOn)
{
    m_source = source;
    m_refillOn = refillOn;
    m_stamp = 0;
}

void SortedCombo::setSorted(bool sorted)
{
    m_sorted = sorted;
    m_stamp = 0;
}

void SortedCombo::setEntries(QList<LookupEntry> entries)
{
    if (m_sorted) sortEntries(entries);
    ListRows rows;
    rows.reserve(entries.size(), 64);
    for (const LookupEntry& e : entries) rows.setKey(rows.addText(e.text), e.key);
    rows.finish();
    rows.order.resize(rows.slice.size());
    std::iota(rows.order.begin(), rows.order.end(), 0u);
    install(this, std::move(rows));
    m_stamp = 0; // no longer what the source held
}

void SortedCombo::addSorted(const QString& text, const QVariant& key)
{
    // The list is in order: the first entry the text sorts before, found by halves.
    int lo = 0, hi = count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (sortsBefore(text, itemText(mid))) hi = mid;
        else lo = mid + 1;
    }
    const int i = m_sorted ? lo : count();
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

void SortedCombo::refill()
{
    if (m_source.table.isEmpty()) return;
    try {
        // Taken before the read, so a change made while reading shows at the next drop-down.
        const quint64 stamp = db::tableStamp(m_source.file, m_source.table);
        if (stamp == m_stamp) return;
        install(this, readRows(m_source, !m_sorted));
        m_stamp = stamp;
        ++m_reads;
    } catch (const Error& e) {
        if (m_onError) m_onError(e);
    }
}

void SortedCombo::dropDown()
{
    emit droppingDown();
    if (m_refillOn & OnDropDown) refill();
}

bool SortedCombo::choose(const QString& text)
{
    const int i = findText(text, Qt::MatchExactly);
    if (i < 0) return false;
    setCurrentIndex(i);
    emit activated(i);
    return true;
}

void SortedCombo::showPopup()
{
    dropDown();
    QComboBox::showPopup();
}

void SortedCombo::focusInEvent(QFocusEvent* e)
{
    QComboBox::focusInEvent(e);
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
    emit focusGained();
    if (m_refillOn & OnFocus) refill();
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
