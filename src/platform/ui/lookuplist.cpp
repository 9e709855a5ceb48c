#include "platform/ui/lookuplist.h"
#include "platform/db/changes.h"
#include "platform/db/database.h"
#include "platform/ui/lookuppopup.h"
#include "platform/ui/lookupread.h"
#include "platform/ui/userinput.h"
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace orv {

namespace {

// Hands a list its rows in one model reset, keeping what was typed.
void install(QComboBox* c, lookup::ListRows rows)
{
    const QString typed = c->currentText();
    const bool was = c->blockSignals(true);
    static_cast<lookup::LookupModel*>(c->model())->reset(std::move(rows));
    c->setCurrentIndex(-1);
    if (c->isEditable()) c->setEditText(typed);
    c->blockSignals(was);
}
} // namespace

SortedCombo::SortedCombo(QWidget* parent, bool editable) : QComboBox(parent)
{
    setStyle(lookup::listStyle());
    setModel(new lookup::LookupModel(this));
    setView(new lookup::ListPopupView);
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
    static_cast<lookup::ListPopupView*>(view())->needsEveryRow = [this] { completeFill(); };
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
    lookup::ListRows rows;
    rows.reserve(entries.size(), 64);
    for (const LookupEntry& e : entries) rows.setKey(rows.add(e.text), e.key);
    rows.textOrder = m_sorted;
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
    auto* m = static_cast<lookup::LookupModel*>(model());
    const bool inOrder = m_sorted && m->inTextOrder();
    const bool was = blockSignals(true);
    insertItem(i, text, key);
    blockSignals(was);
    // Put where it sorts, it keeps the rows in order.
    m->keepTextOrder(inOrder);
}

QVariant SortedCombo::shownKey() const
{
    const int i = currentIndex();
    if (i < 0 || itemText(i) != currentText()) return {};
    return itemData(i);
}

void SortedCombo::setAside()
{
    auto* m = static_cast<lookup::LookupModel*>(model());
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
        auto* m = static_cast<lookup::LookupModel*>(model());
        if (stamp != m_stamp && stamp == m_asideStamp && m->hasAside()) {
            install(this, m->takeAside());
            m_stamp = stamp;
            m_asideStamp = 0;
        } else if (stamp != m_stamp) {
            cancelFill();
            m->takeAside();
            m_asideStamp = 0;
            ++m_reads;
            if (const auto steps = lookup::serverSteps(m_source, !m_sorted)) {
                auto fill = std::make_unique<ListFill>();
                fill->file = m_source.file;
                fill->steps = *steps;
                fill->size = lookup::kNextStep;
                QElapsedTimer took;
                took.start();
                lookup::ListRows first = fill->read(lookup::kFirstStep);
                fill->cost.seed(qint64(first.entries.size()), took.nsecsElapsed() / 1e6);
                install(this, std::move(first));
                m_stamp = stamp;
                if (fill->done) endFill(*fill);
                else m_fill = std::move(fill);
            } else {
                install(this, lookup::readRows(m_source, !m_sorted));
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
        lookup::ListRows rows = m_fill->read(m_fill->size);
        const qint64 read = qint64(rows.entries.size());
        static_cast<lookup::LookupModel*>(model())->append(rows);
        m_fill->cost.learn(read, took.nsecsElapsed() / 1e6);
        m_fill->misses = 0;
        m_fill->size = paced ? m_fill->cost.paced(lookup::kStepMs, lookup::stepCeilingMs())
                             : m_fill->cost.whole(lookup::stepCeilingMs());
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
    if (lookup::serverDidNotAnswer(e)) {
        // The rows read stay, and the rest is read on from the last of them, in smaller steps, on the
        // connection opened next (the statements prepared on this one go with it).
        m_fill->next.clear();
        m_fill->size = m_fill->cost.cut(m_fill->size);
        if (paced) {
            if (++m_fill->misses <= lookup::kQuietTries)
                m_fillTimer->start(lookup::kQuietPauseMs << (m_fill->misses - 1));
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
    m_fill->size = m_fill->cost.whole(lookup::stepCeilingMs());
    while (step(false)) {
    }
}

void SortedCombo::endFill(ListFill& fill)
{
    // The server's folding differs from the program's for some text: the program's order holds.
    if (m_sorted) static_cast<lookup::LookupModel*>(model())->filledSorted(fill.inOrder);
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
    if (auto* v = dynamic_cast<lookup::ListPopupView*>(view())) v->fitRowHeight();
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

} // namespace orv
