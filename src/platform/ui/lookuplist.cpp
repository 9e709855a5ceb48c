#include "platform/ui/lookuplist.h"
#include "platform/db/database.h"
#include <QAbstractListModel>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlDriver>
#include <sqlite3.h>
#include <algorithm>
#include <memory>
#include <numeric>

namespace orv {

namespace {
QVariant columnValue(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, i));
    case SQLITE_NULL: return {};
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
    }
}

// Whole tables are read straight from SQLite: on a list of every member the driver's copies
// of each row cost several times the read itself.
QList<LookupEntry> read(const LookupSource& s, bool tableOrder)
{
    const QSqlDatabase conn = db::open(s.file);
    const QVariant h = conn.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) throw Error(3044, "O driver SQLite não está disponível.");
    sqlite3* handle = *static_cast<sqlite3* const*>(h.data());
    // A list sorted afterwards needs no order here, so an index on the field can serve the read.
    const QByteArray sql = QString("SELECT \"%1\", %2 FROM \"%3\"%4")
                               .arg(s.field, s.key, s.table, tableOrder ? " ORDER BY rowid" : "")
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    const auto fail = [&] { return Error(sqlite3_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle))); };
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) throw fail();
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(st, sqlite3_finalize);
    QList<LookupEntry> out;
    out.reserve(db::scalar(s.file, QString("SELECT COUNT(*) FROM \"%1\"").arg(s.table)).toLongLong());
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) out.push_back({columnValue(st, 0).toString(), columnValue(st, 1)});
    if (rc != SQLITE_DONE) throw fail();
    return out;
}

// db::fold(a).compare(db::fold(b)) without building the folded texts. Below U+0250 every
// character folds to one character of its own, looked up in a table; other text is folded whole.
constexpr char16_t kOther = 0xFFFF; // a character folded with its whole text

int foldCompare(const QString& a, const QString& b)
{
    static const std::vector<char16_t> latin = [] {
        std::vector<char16_t> t(0x250, kOther);
        for (char16_t c = 0; c < 0x250; ++c) {
            const QString f = db::fold(QString(QChar(c)));
            if (f.size() == 1) t[c] = f[0].unicode();
        }
        return t;
    }();
    const auto fold = [&](QChar c) { return c.unicode() < 0x250 ? latin[c.unicode()] : kOther; };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = fold(a[i]), y = fold(b[i]);
        if (x == kOther || y == kOther) return db::fold(a).compare(db::fold(b));
        if (x != y) return x < y ? -1 : 1;
    }
    // A longer text may end in marks that fold to nothing.
    const QString& rest = a.size() > n ? a : b;
    for (qsizetype i = n; i < rest.size(); ++i)
        if (fold(rest[i]) == kOther) return db::fold(a).compare(db::fold(b));
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The entries of a combo list: text and key, replaced in one step.
class EntryModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    void reset(QList<LookupEntry> entries)
    {
        beginResetModel();
        m_rows = std::move(entries);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid() || i.row() >= m_rows.size()) return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole) return m_rows[i.row()].text;
        if (role == Qt::UserRole) return m_rows[i.row()].key;
        return {};
    }
    bool setData(const QModelIndex& i, const QVariant& v, int role) override
    {
        if (!i.isValid() || i.row() >= m_rows.size()) return false;
        if (role == Qt::DisplayRole || role == Qt::EditRole) m_rows[i.row()].text = v.toString();
        else if (role == Qt::UserRole) m_rows[i.row()].key = v;
        else return false;
        emit dataChanged(i, i, {role});
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsSelectable | Qt::ItemIsEnabled; }
    bool insertRows(int row, int count, const QModelIndex& parent) override
    {
        if (parent.isValid() || row < 0 || row > m_rows.size() || count < 1) return false;
        beginInsertRows(parent, row, row + count - 1);
        m_rows.insert(row, count, LookupEntry{});
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex& parent) override
    {
        if (parent.isValid() || row < 0 || count < 1 || row + count > m_rows.size()) return false;
        beginRemoveRows(parent, row, row + count - 1);
        m_rows.remove(row, count);
        endRemoveRows();
        return true;
    }

private:
    QList<LookupEntry> m_rows;
};
} // namespace

QList<LookupEntry> readLookup(const LookupSource& s) { return read(s, true); }

bool sortsBefore(const QString& a, const QString& b)
{
    const int c = foldCompare(a, b);
    return c != 0 ? c < 0 : a < b;
}

void sortEntries(QList<LookupEntry>& entries)
{
    // Rows read through an index on the field mostly come in order already; then the check is
    // all it costs. Otherwise the order is found first and each entry moves once.
    const auto before = [&](qsizetype x, qsizetype y) { return sortsBefore(entries[x].text, entries[y].text); };
    std::vector<qsizetype> order(static_cast<size_t>(entries.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    if (std::is_sorted(order.begin(), order.end(), before)) return;
    std::stable_sort(order.begin(), order.end(), before);
    QList<LookupEntry> sorted;
    sorted.reserve(entries.size());
    for (qsizetype i : order) sorted.push_back(std::move(entries[i]));
    entries = std::move(sorted);
}

SortedCombo::SortedCombo(QWidget* parent, bool editable) : QComboBox(parent)
{
    setEditable(editable);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    setModel(new EntryModel(this));
    if (editable) setCompleter(nullptr);
}

void SortedCombo::setSource(const LookupSource& source, int refillOn)
{
    m_source = source;
    m_refillOn = refillOn;
}

void SortedCombo::setEntries(QList<LookupEntry> entries)
{
    if (m_sorted) sortEntries(entries);
    const QString typed = currentText();
    const bool was = blockSignals(true);
    if (auto* m = dynamic_cast<EntryModel*>(model())) {
        m->reset(std::move(entries));
    } else {
        clear();
        for (const LookupEntry& e : entries) addItem(e.text, e.key);
    }
    setCurrentIndex(-1);
    if (isEditable()) setEditText(typed);
    blockSignals(was);
}

void SortedCombo::addSorted(const QString& text, const QVariant& key)
{
    int i = 0;
    while (i < count() && !sortsBefore(text, itemText(i))) ++i;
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
    if (!m_source.table.isEmpty()) setEntries(read(m_source, !m_sorted));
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
