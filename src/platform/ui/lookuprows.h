#pragma once
// The rows of a list as its combo holds them, folded and sorted: shared by the lists' own files only
// (the screens include lookuplist.h).
#include "platform/ui/lookuplist.h"
#include <QAbstractListModel>
#include <QByteArrayView>
#include <QHash>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <numeric>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace orv::lookup {

// The folded form of a list entry (case and accents ignored).
QString sortKey(const QString& s);
// The order of two UTF-8 texts once folded (negative, 0 or positive).
int foldedCompare(QByteArrayView a, QByteArrayView b);
inline bool foldedEqual(QByteArrayView a, QByteArrayView b) { return foldedCompare(a, b) == 0; }
// Where text a stands against text b in the lists' text order (negative: before), on their UTF-8.
int textOrder(QByteArrayView a, QByteArrayView b);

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
    // The rows are shown in the lists' text order (their folded texts never go back): an entry is then found
    // by halves, not row by row.
    bool textOrder = false;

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
    // The first row whose text is `text` (exactly, or but for case as QString::compare reads it), found by
    // halves in rows in text order: every such text folds as `text` does, and those lie together. -1 when
    // none; nothing when the rows are in no such order.
    std::optional<int> findInOrder(const QString& text, bool exactly, Qt::CaseSensitivity cs) const
    {
        if (!textOrder) return std::nullopt;
        const QByteArray u = text.toUtf8();
        size_t lo = 0, hi = size();
        while (lo < hi) {
            const size_t mid = lo + (hi - lo) / 2;
            if (foldedCompare(bytesOf(entry(mid)), u) < 0) lo = mid + 1;
            else hi = mid;
        }
        for (size_t row = lo; row < size() && foldedEqual(bytesOf(entry(row)), u); ++row) {
            const QString t = textOf(entry(row));
            if (exactly ? t == text : t.compare(text, cs) == 0) return int(row);
        }
        return -1;
    }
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
            m_rows.textOrder = false;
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
        m_rows.textOrder = false;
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
        r.textOrder = false;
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

    // The rows of a sorted list, all filled: in the lists' text order as read (inOrder), or put in it (the server
    // gave another), the chosen one kept.
    void filledSorted(bool inOrder)
    {
        if (inOrder) (m_fillingAside ? m_aside : m_rows).textOrder = true;
        else sortFilled();
    }
    // The rows in order, a row inserted where it sorts among them.
    bool inTextOrder() const { return m_rows.textOrder; }
    void keepTextOrder(bool inOrder) { m_rows.textOrder = inOrder; }

    // A row looked up by its text (a list's findText) is found by halves in rows in text order.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override
    {
        const auto kind = Qt::MatchFlags((flags & Qt::MatchTypeMask).toInt());
        const bool exactly = kind == Qt::MatchExactly && value.typeId() == QMetaType::QString;
        if (start.row() == 0 && start.column() == 0 && !start.parent().isValid() && hits == 1 &&
            (role == Qt::DisplayRole || role == Qt::EditRole) && (exactly || kind == Qt::MatchFixedString)) {
            const auto cs = flags.testFlag(Qt::MatchCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
            if (const auto row = m_rows.findInOrder(value.toString(), exactly, cs))
                return *row < 0 ? QModelIndexList{} : QModelIndexList{index(*row, 0)};
        }
        return QAbstractListModel::match(start, role, value, hits, flags);
    }

    // The rows filled put in the lists' text order (the server gave another), the chosen one kept.
    void sortFilled()
    {
        ListRows& r = m_fillingAside ? m_aside : m_rows;
        r.textOrder = true;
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

} // namespace orv::lookup
