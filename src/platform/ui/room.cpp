#include "platform/ui/room.h"
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QPointer>
#include <QStyleOptionFrame>
#include <QStackedLayout>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>

namespace orv {
namespace {

const char* const kWidest = "orvelaLargura";
const char* const kContent = "orvelaConteudo";
// A line box draws its text this far inside its contents rectangle, on each side.
constexpr int kLineEditMargin = 2;

// Names of about 34 characters, as people, suppliers and congregations have them.
const QStringList& longNames()
{
    static const QStringList names = {QStringLiteral("MARIA APARECIDA DE JESUS CONCEIÇÃO"),
                                      QStringLiteral("DISTRIBUIDORA DE PAPÉIS PERNAMBUCO"),
                                      QStringLiteral("CONGREGAÇÃO VILA NOVA ESPERANÇA")};
    return names;
}

const QStringList& monthNames()
{
    static const QStringList months = {
        QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
        QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
        QStringLiteral("JULHO"),   QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
        QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};
    return months;
}

QStyleOptionFrame lineOption(const QLineEdit* box)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->rect();
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (box->isReadOnly()) opt.state |= QStyle::State_ReadOnly;
    return opt;
}

QStyleOptionComboBox comboOption(const QComboBox* box)
{
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = box->isEditable();
    opt.frame = box->hasFrame();
    opt.subControls = QStyle::SC_All;
    return opt;
}

// The width the box needs to show the text whole.
int widthFor(const QWidget* box, const QString& text)
{
    const int w = box->fontMetrics().horizontalAdvance(text) + 1;
    if (auto* c = qobject_cast<const QComboBox*>(box)) {
        QStyleOptionComboBox opt = comboOption(c);
        const QSize s = c->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(w, c->height()), c);
        return s.width() + (c->isEditable() ? 2 * kLineEditMargin : 0);
    }
    if (auto* e = qobject_cast<const QLineEdit*>(box)) {
        const QMargins m = e->textMargins();
        QStyleOptionFrame opt = lineOption(e);
        const int inner = w + 2 * kLineEditMargin + m.left() + m.right();
        return e->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(inner, e->height()), e).width();
    }
    return w;
}

// Keeps the box's minimum width at what its widest text needs, in whatever font it is given.
class Room : public QObject {
public:
    explicit Room(QWidget* box) : QObject(box), m_box(box)
    {
        setObjectName(kWidest);
        box->installEventFilter(this);
    }
    void apply()
    {
        const int need = widthFor(m_box, widestText(m_box));
        if (m_box->minimumWidth() < need) m_box->setMinimumWidth(need);
        if (m_box->maximumWidth() < need) m_box->setMaximumWidth(need);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Also when shown: a width the screen set afterwards does not take the room away.
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange || e->type() == QEvent::Polish ||
            e->type() == QEvent::Show)
            apply();
        return false;
    }

private:
    QWidget* m_box;
};

} // namespace

void keepRoomFor(QWidget* box, const QString& widest) { keepRoomFor(box, QStringList{widest}); }

void keepRoomFor(QWidget* box, const QStringList& texts)
{
    if (!box) return;
    box->setProperty(kWidest, texts);
    auto* room = static_cast<Room*>(box->findChild<QObject*>(kWidest, Qt::FindDirectChildrenOnly));
    if (!room) room = new Room(box);
    room->apply();
}

void setContent(QWidget* box, Content kind, const QString& widestWords)
{
    if (!box) return;
    box->setProperty(kContent, int(kind));
    switch (kind) {
    case Content::Amount: keepRoomFor(box, QStringLiteral("9.999.999,99")); break;
    case Content::Date: keepRoomFor(box, QStringLiteral("00/00/0000")); break;
    case Content::Words: keepRoomFor(box, widestWords); break;
    case Content::Name: {
        keepRoomFor(box, longNames());
        QSizePolicy p = box->sizePolicy();
        p.setHorizontalPolicy(QSizePolicy::Expanding);
        box->setSizePolicy(p);
        break;
    }
    case Content::Month: keepRoomFor(box, monthNames()); break;
    case Content::Quantity: keepRoomFor(box, QStringLiteral("9.999")); break;
    }
}

std::optional<Content> contentOf(const QWidget* box)
{
    const QVariant v = box ? box->property(kContent) : QVariant();
    if (!v.isValid()) return std::nullopt;
    return Content(v.toInt());
}

QString widestText(const QWidget* box)
{
    if (!box) return {};
    QString widest;
    const QFontMetrics fm = box->fontMetrics();
    for (const QString& t : box->property(kWidest).toStringList())
        if (widest.isEmpty() || fm.horizontalAdvance(t) > fm.horizontalAdvance(widest)) widest = t;
    return widest;
}

namespace {
// Keeps the beginning of a text the program puts into a line box in sight: Qt leaves the cursor,
// and so the view, at the text's end. What the user types is left alone; a text the program puts
// into the box the user is in (a name chosen from a list) shows its beginning once the user leaves.
class BeginningShown : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Polish:
            if (auto* box = qobject_cast<QLineEdit*>(o)) watch(box);
            break;
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::Drop:
            if (auto* c = qobject_cast<QComboBox*>(o)) o = c->lineEdit();
            if (auto* box = qobject_cast<QLineEdit*>(o)) typing(box);
            break;
        case QEvent::FocusOut:
            if (auto* c = qobject_cast<QComboBox*>(o)) o = c->lineEdit();
            if (auto* box = qobject_cast<QLineEdit*>(o); box && box->property(kFilled).isValid()) {
                box->setProperty(kFilled, QVariant());
                box->setCursorPosition(0);
            }
            break;
        default: break;
        }
        return false;
    }

private:
    static constexpr const char* kTyping = "orvelaDigitando";
    static constexpr const char* kFilled = "orvelaPreenchida"; // by the program while the user was in it
    static constexpr const char* kWatched = "orvelaInicioVisivel";
    static void typing(QLineEdit* box)
    {
        // Until the events of this input are done.
        box->setProperty(kTyping, true);
        QTimer::singleShot(0, box, [box] { box->setProperty(kTyping, QVariant()); });
    }
    static void toBeginning(QLineEdit* box)
    {
        const bool typed = box->property(kTyping).isValid();
        box->setProperty(kFilled, !typed && box->hasFocus() ? QVariant(true) : QVariant());
        if (!typed && !box->hasFocus() && box->cursorPosition() != 0) box->setCursorPosition(0);
    }
    static void watch(QLineEdit* box)
    {
        if (box->property(kWatched).isValid()) return;
        box->setProperty(kWatched, true);
        QObject::connect(box, &QLineEdit::textEdited, box, [box] { typing(box); });
        QObject::connect(box, &QLineEdit::textChanged, box, [box] { toBeginning(box); });
        // The same text put again moves the cursor to its end without a change of text; a text the
        // program selects stays selected.
        QObject::connect(box, &QLineEdit::cursorPositionChanged, box, [box](int, int now) {
            if (now != 0 && !box->hasFocus() && !box->hasSelectedText() && !box->property(kTyping).isValid())
                box->setCursorPosition(0);
        });
        toBeginning(box);
    }
};
} // namespace

void showBeginningsOfFilledBoxes()
{
    static QPointer<BeginningShown> filter;
    if (filter || !qApp) return;
    filter = new BeginningShown(qApp);
    qApp->installEventFilter(filter);
}

int textRoom(const QWidget* box)
{
    if (auto* c = qobject_cast<const QComboBox*>(box)) {
        // The editor of an editable list fills the edit field (once the list is on view: measured
        // from the list itself, so that a list hidden in its place is measured too).
        QStyleOptionComboBox opt = comboOption(c);
        const int field =
            c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
        if (!c->lineEdit()) return field;
        const QMargins m = c->lineEdit()->textMargins();
        return field - m.left() - m.right() - 2 * kLineEditMargin;
    }
    if (auto* e = qobject_cast<const QLineEdit*>(box)) {
        QStyleOptionFrame opt = lineOption(e);
        const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
        return r.marginsRemoved(e->textMargins()).width() - 2 * kLineEditMargin;
    }
    return box ? box->contentsRect().width() : 0;
}

void widenToCaption(QWidget* control)
{
    control->ensurePolished();
    const int need = control->sizeHint().width();
    if (control->width() < need) control->resize(need, control->height());
}

int headingWidth(const QHeaderView* header, int section)
{
    const QAbstractItemModel* m = header->model();
    if (!m) return 0;
    const QStringList lines = m->headerData(section, header->orientation()).toString().split('\n');
    // A header that marks the selection draws the headings of the selected cells' columns in bold: a
    // grid that selects whole rows, all of them.
    QFont font = header->font();
    if (header->highlightSections()) font.setBold(true);
    const QFontMetrics fm(font);
    int widest = 0;
    for (const QString& l : lines) widest = qMax(widest, fm.horizontalAdvance(l));
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int need = widest + 2 * margin + 1;
    if (header->isSortIndicatorShown())
        need += header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin;
    return need;
}

void fitHeadings(QTableView* grid)
{
    QHeaderView* h = grid->horizontalHeader();
    for (int c = 0; c < h->count(); ++c)
        if (!h->isSectionHidden(c) && h->sectionSize(c) > 0 && h->sectionSize(c) < headingWidth(h, c))
            h->resizeSection(c, headingWidth(h, c));
}

void keepHeadingsWhole(QTableView* grid)
{
    fitHeadings(grid);
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionCountChanged, grid, [grid] { fitHeadings(grid); });
}

namespace {
// Fits the grid's columns to their values once the rows being loaded are in (a load adds rows and
// then fills them, cell by cell).
class ColumnsFitted : public QObject {
    // The rows a fit reads: the first screenfuls of a long list.
    static constexpr int kRowsMeasured = 200;

public:
    ColumnsFitted(QTableView* grid, int chars) : QObject(grid), m_grid(grid), m_chars(chars)
    {
        connect(grid->horizontalHeader(), &QHeaderView::sectionCountChanged, this, &ColumnsFitted::later);
        if (QAbstractItemModel* m = grid->model()) {
            connect(m, &QAbstractItemModel::modelReset, this, &ColumnsFitted::later);
            connect(m, &QAbstractItemModel::layoutChanged, this, &ColumnsFitted::later);
            connect(m, &QAbstractItemModel::rowsInserted, this, &ColumnsFitted::later);
            connect(m, &QAbstractItemModel::dataChanged, this, &ColumnsFitted::later);
        }
        fit();
    }

private:
    void later()
    {
        if (m_pending) return;
        m_pending = true;
        QMetaObject::invokeMethod(
            this, [this] { fit(); }, Qt::QueuedConnection);
    }
    void fit()
    {
        m_pending = false;
        QHeaderView* h = m_grid->horizontalHeader();
        const int cap = m_grid->fontMetrics().horizontalAdvance(QString(m_chars, QLatin1Char('N')));
        const QAbstractItemModel* m = m_grid->model();
        const int rows = m ? qMin(m->rowCount(m_grid->rootIndex()), kRowsMeasured) : 0;
        const int line = m_grid->showGrid() ? 1 : 0;
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c) || h->sectionSize(c) == 0) continue;
            int widest = 0;
            for (int r = 0; r < rows && widest < cap; ++r)
                widest = qMax(widest, m_grid->sizeHintForIndex(m->index(r, c, m_grid->rootIndex())).width() + line);
            h->resizeSection(c, qMax(headingWidth(h, c), qMin(widest, cap)));
        }
    }
    QTableView* m_grid;
    int m_chars;
    bool m_pending = false;
};
} // namespace

void fitColumnsToValues(QTableView* grid, int chars) { new ColumnsFitted(grid, chars); }

void keepPlaceWhenHidden(const QList<QWidget*>& widgets)
{
    for (QWidget* w : widgets) {
        if (!w) continue;
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
}

namespace {
void keepPlacesIn(QLayout* layout)
{
    // A stack shows one page at a time, and a toolbar lays its keys out itself.
    if (!layout || qobject_cast<QStackedLayout*>(layout)) return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* w = item->widget(); w && !w->isHidden()) keepPlaceWhenHidden({w});
        keepPlacesIn(item->layout());
    }
}
} // namespace

void keepPlacesOfShownControls(QWidget* window)
{
    keepPlacesIn(window->layout());
    for (QWidget* w : window->findChildren<QWidget*>())
        if (!qobject_cast<QToolBar*>(w)) keepPlacesIn(w->layout());
}

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {}

QSize ElidedLabel::minimumSizeHint() const
{
    // As wide as a short text, whatever it holds: a long one is elided rather than widening.
    const int chars = fontMetrics().averageCharWidth() * 16;
    const int edges = 2 * (frameWidth() + margin()) + qMax(indent(), 0);
    return {chars + edges, QLabel::minimumSizeHint().height()};
}

QSize ElidedLabel::sizeHint() const { return {minimumSizeHint().width(), QLabel::sizeHint().height()}; }

QString ElidedLabel::shown() const
{
    if (wordWrap() || textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text())))
        return text();
    const int room = contentsRect().width() - 2 * margin() - qMax(indent(), 0);
    return fontMetrics().elidedText(text(), Qt::ElideRight, room);
}

void ElidedLabel::paintEvent(QPaintEvent* e)
{
    const QString t = shown();
    if (t == text()) return QLabel::paintEvent(e);
    QFrame::paintEvent(e);
    QPainter p(this);
    const int m = margin();
    QRect r = contentsRect().adjusted(m, m, -m, -m);
    r.setLeft(r.left() + qMax(indent(), 0));
    style()->drawItemText(&p, r, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(), isEnabled(),
                          t, foregroundRole());
}

bool ElidedLabel::event(QEvent* e)
{
    // The whole text in the tip when the label shows only part of it.
    if (e->type() == QEvent::ToolTip && toolTip().isEmpty() && shown() != text()) {
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(e);
}

} // namespace orv
