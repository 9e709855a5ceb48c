#include "platform/ui/lookuplist.h"
#include "platform/db/database.h"
#include <QFocusEvent>
#include <QAbstractListModel>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlDriver>
#include <sqlite3.h>
#include <algorithm>
#include <array>

namespace orv {

namespace {
QList<LookupEntry> read(const LookupSource& s, bool tableOrder)
{
    // Lists run to thousands of rows and are read on every drop-down: they are stepped straight on
    // the connection's SQLite handle, which spares a variant per value.
    const QSqlDatabase con = db::open(s.file);
    const QVariant h = con.driver()->handle();
    sqlite3* handle = h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(h.data())
                                                                            : nullptr;
    // A list sorted afterwards needs no order here, so an index on the field can serve the read.
    const QString select = QString("SELECT \"%1\", %2 FROM \"%3\"%4")
                               .arg(s.field, s.key, s.table, tableOrder ? " ORDER BY rowid" : "");
    if (!handle) { // the data server
        QList<LookupEntry> out;
        db::Query q(s.file, select);
        q.exec();
        while (q.next()) out.push_back({q.value(0).toString(), q.value(1)});
        return out;
    }
    const QByteArray sql = select.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        throw Error(sqlite3_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle)));
    QList<LookupEntry> out;
    out.reserve(db::scalar(s.file, QString("SELECT COUNT(*) FROM \"%1\"").arg(s.table)).toLongLong());
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const QString t = text ? QString::fromUtf8(text, sqlite3_column_bytes(st, 0)) : QString();
        out.push_back({t, sqlite3_column_type(st, 1) == SQLITE_INTEGER
                              ? QVariant(qint64(sqlite3_column_int64(st, 1)))
                              : QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))))});
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw Error(sqlite3_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle)));
    return out;
}
} // namespace

QList<LookupEntry> readLookup(const LookupSource& s) { return read(s, true); }

namespace {
// The folded form of a list entry. Latin-1 text, by far the usual case, is folded one character
// at a time through a table that the database's own folding fills, so a list of thousands
// sorts quickly; any other text (or ß, which folds to two letters) is folded whole.
QString sortKey(const QString& s)
{
    static constexpr char16_t kWhole = 0xFFFF;
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int c = 0; c < 256; ++c) {
            const QString f = db::fold(QString(QChar(c)));
            t[c] = f.size() == 1 ? f[0].unicode() : kWhole;
        }
        return t;
    }();
    QString out(s.size(), Qt::Uninitialized);
    QChar* o = out.data();
    for (QChar c : s) {
        const char16_t f = c.unicode() < 256 ? table[c.unicode()] : kWhole;
        if (f == kWhole) return db::fold(s);
        *o++ = QChar(f);
    }
    return out;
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
// The entries of a list held as they are, so a list of thousands is handed over in one reset.
class LookupModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid() || i.row() >= m_rows.size()) return {};
        const LookupEntry& e = m_rows[i.row()];
        if (role == Qt::DisplayRole || role == Qt::EditRole) return e.text;
        if (role == Qt::UserRole) return e.key;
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
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; }
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override
    {
        if (parent.isValid() || row < 0 || row > m_rows.size()) return false;
        beginInsertRows({}, row, row + count - 1);
        m_rows.insert(row, count, LookupEntry{});
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override
    {
        if (parent.isValid() || row < 0 || row + count > m_rows.size()) return false;
        beginRemoveRows({}, row, row + count - 1);
        m_rows.remove(row, count);
        endRemoveRows();
        return true;
    }
    void reset(QList<LookupEntry> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }

private:
    QList<LookupEntry> m_rows;
};
} // namespace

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
}

void SortedCombo::setEntries(QList<LookupEntry> entries)
{
    if (m_sorted) sortEntries(entries);
    const QString typed = currentText();
    const bool was = blockSignals(true);
    static_cast<LookupModel*>(model())->reset(std::move(entries));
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
    if (m_source.table.isEmpty()) return;
    try {
        setEntries(read(m_source, !m_sorted));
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
