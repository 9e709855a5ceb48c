#include "platform/ui/lookuplist.h"
#include "platform/db/database.h"
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardItemModel>
#include <algorithm>

namespace orv {

QList<LookupEntry> readLookup(const LookupSource& s)
{
    db::Query q(s.file, QString("SELECT \"%1\", %2 FROM \"%3\" ORDER BY rowid").arg(s.field, s.key, s.table));
    q.raw().setForwardOnly(true);
    q.exec();
    QList<LookupEntry> out;
    while (q.next()) out.push_back({q.value(0).toString(), q.value(1)});
    return out;
}

bool sortsBefore(const QString& a, const QString& b)
{
    const int c = db::fold(a).compare(db::fold(b));
    return c != 0 ? c < 0 : a < b;
}

void sortEntries(QList<LookupEntry>& entries)
{
    // Folding once per entry keeps a list of thousands quick to sort.
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) keys.emplace_back(db::fold(entries[i].text), i);
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& x, const auto& y) {
        const int c = x.first.compare(y.first);
        return c != 0 ? c < 0 : entries[x.second].text < entries[y.second].text;
    });
    QList<LookupEntry> sorted;
    sorted.reserve(entries.size());
    for (const auto& k : keys) sorted.push_back(std::move(entries[k.second]));
    entries = std::move(sorted);
}

SortedCombo::SortedCombo(QWidget* parent, bool editable) : QComboBox(parent)
{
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
    clear();
    if (auto* m = qobject_cast<QStandardItemModel*>(model())) {
        // Sized once and filled in place: adding rows one by one is far slower on long lists.
        m->setRowCount(int(entries.size()));
        for (int i = 0; i < entries.size(); ++i) {
            auto* item = new QStandardItem(entries[i].text);
            item->setData(entries[i].key, Qt::UserRole);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            m->setItem(i, 0, item);
        }
    } else {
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
    if (!m_source.table.isEmpty()) setEntries(readLookup(m_source));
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
