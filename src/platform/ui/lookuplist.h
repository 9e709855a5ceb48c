#pragma once
#include "platform/error.h"
#include "platform/os/legacypaths.h"
#include <QComboBox>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QListWidget;
class QTimer;

namespace orv {

struct ListFill;

// Lists filled from a table: one entry per row, in table order, each entry carrying the key
// of its row (the rowid unless told otherwise) so that a choice names exactly one row.
//
//   auto* txtsetor = new SortedCombo(this);
//   txtsetor->setSource({DataFile::Main, "setor", "codset"}, SortedCombo::OnDropDown);
//   connect(txtsetor, &QComboBox::activated, this, [=](int i) { ... txtsetor->keyAt(i) ... });
//
// Sorted lists show their entries in text order ignoring case and accents ("1, 10, 2").
struct LookupSource {
    DataFile file = DataFile::Main;
    QString table;
    QString field;
    QString key = QStringLiteral("rowid");
    bool skipEmpty = false; // rows whose field is null or empty are left out of the list
};

struct LookupEntry {
    QString text;
    QVariant key;
};

} // namespace orv
// Lists of many thousands grow and sort by moving bytes.
Q_DECLARE_TYPEINFO(orv::LookupEntry, Q_RELOCATABLE_TYPE);
namespace orv {

// Every row of the source in table order; null values read as empty text.
QList<LookupEntry> readLookup(const LookupSource& source);
// Text order of sorted lists: case and accents ignored, ties in plain order.
bool sortsBefore(const QString& a, const QString& b);
void sortEntries(QList<LookupEntry>& entries);

// A drop-down combo whose list is sorted and, given a source, refilled from it on drop-down
// and/or on receiving the focus. Typed text is kept across refills, unless ClearsTextOnDropDown
// empties it at every drop-down.
class SortedCombo : public QComboBox {
    Q_OBJECT
public:
    enum Refill { Never = 0, OnDropDown = 1, OnFocus = 2, ClearsTextOnDropDown = 4 };
    // The order of a list's entries: text order, or the order of its table's rows.
    enum class Order { Text, Table };
    explicit SortedCombo(QWidget* parent = nullptr, bool editable = true);
    // A list that states its order when it is made.
    SortedCombo(QWidget* parent, Order order, bool editable = true);
    ~SortedCombo() override;

    void setSource(const LookupSource& source, int refillOn);
    const LookupSource& source() const { return m_source; }
    // What a failed refill does (not a step of the rest the server did not answer in time, which is read
    // again); by default the list keeps what it had and nothing is said.
    void setOnError(std::function<void(const Error&)> handler) { m_onError = std::move(handler); }
    // Lists that keep the table's order (day, month, year lookups) instead of text order.
    void setSorted(bool sorted);
    void setEntries(QList<LookupEntry> entries);
    void addSorted(const QString& text, const QVariant& key = {});
    QVariant keyAt(int index) const { return itemData(index); }
    // The key of the entry the box shows, when its text is still that of the chosen entry.
    QVariant shownKey() const;

    // What opening the list does before it shows: refill from the source (when refilling on drop-down).
    // A list whose table has not changed since it was filled (here, on another screen or on
    // another connection) is not read again. Every row is there when it returns.
    void dropDown();
    // Whether rows are still being read. On the data server a large list drops down with its first
    // rows (read in order from an index) and reads the rest a step at a time while the user works;
    // choosing by text, looking an entry up by its first letters and going to the end read them all.
    // Each step is sized to take a small part of the server's time limit; one the server did not answer
    // in time is read again, smaller, a moment later without a word (nobody waited for it), or at the next
    // drop-down; the list is whole only once every row is there.
    bool filling() const { return m_fill != nullptr; }
    // How many times the list was read from its source.
    int reads() const { return m_reads; }
    // A user's choice of an entry from the list, by its text: selects it and emits activated().
    bool choose(const QString& text);
    // Empties the list as it shows (keeping what was typed) but keeps its rows: the next drop-down
    // shows them again without reading them when the table has not changed meanwhile.
    void setAside();

signals:
    void droppingDown();
    void focusGained();

protected:
    void showPopup() override;
    void focusInEvent(QFocusEvent* e) override;

private:
    void prepare(bool stepwise);
    // A drop-down or the focus: the list read again when its table changed; stepwise, a large list
    // on the server shows its first rows and reads the others between the user's events.
    void refill(bool stepwise);
    void fillStep();
    // One step of the rest; false when it failed (or there was none).
    bool step(bool paced);
    void stepFailed(const Error& e, bool paced);
    void completeFill();
    void endFill(ListFill& fill);
    void cancelFill();
    LookupSource m_source;
    int m_refillOn = Never;
    std::function<void(const Error&)> m_onError;
    bool m_sorted = true;
    quint64 m_stamp = 0;      // the table's stamp when the list was filled from it; 0: not from it
    quint64 m_asideStamp = 0; // the same for the rows set aside
    int m_reads = 0;
    std::unique_ptr<ListFill> m_fill;
    QTimer* m_fillTimer = nullptr;
};

// A combo made with its name that lists one column of a table, refilled on every drop-down,
// sorted or in the table's order; a failed refill goes to onError. Lists of thousands take
// their width from the box, not from measuring each entry.
SortedCombo* tableList(QWidget* parent, const QString& name, const LookupSource& source, bool sorted,
                       std::function<void(const Error&)> onError);

// The same rules for list boxes: sorted entries carrying their keys.
void fillSorted(QListWidget* list, QList<LookupEntry> entries);
void insertSorted(QListWidget* list, const QString& text, const QVariant& key = {});

} // namespace orv
