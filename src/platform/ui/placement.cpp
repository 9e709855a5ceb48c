#include "platform/ui/placement.h"
#include "platform/ui/room.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/screen.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QLayout>
#include <QMultiMap>
#include <QPointer>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace orv {
namespace {

QRect& forcedArea()
{
    static QRect r;
    return r;
}

// The window manager's frame: measured on a window on view, else a usual title bar and border. A frame measured
// while the window system was still framing the window (smaller than the window, 1 pixel wide) is none.
QMargins frameOf(const QWidget* w)
{
    if (w && w->isVisible()) {
        const QRect f = w->frameGeometry(), g = w->geometry();
        const QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
        if (m.top() > 0 && m.left() >= 0 && m.right() >= 0 && m.bottom() >= 0) return m;
    }
    return QMargins(4, 30, 4, 4);
}

// Where the window stands on the screen with its frame: its own place, which the toolkit keeps, and its frame.
QRect frameRect(const QWidget* w)
{
    if (w->windowFlags() & Qt::FramelessWindowHint) return w->geometry();
    return w->geometry().marginsAdded(frameOf(w));
}

// A title bar shows the title in bold beside the window's icon and three buttons.
int titleWidth(const QWidget* w)
{
    const QString title = w->windowTitle().trimmed();
    if ((w->windowFlags() & Qt::FramelessWindowHint) || title.isEmpty()) return 0;
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    const int button = qMax(24, fm.height() + 8);
    return fm.horizontalAdvance(title) + 4 * button + 16;
}

// The window is at least as wide as its title needs; a window of fixed size stays fixed.
int widenToTitle(QWidget* w)
{
    const int title = titleWidth(w);
    const int before = w->width();
    if (w->maximumWidth() < title) {
        const bool fixed = w->minimumWidth() == w->maximumWidth();
        w->setMaximumWidth(title);
        if (fixed) w->setMinimumWidth(title);
    }
    // A control placed across the whole window (a password box that is the whole dialog) stays so.
    if (!w->layout() && before < title)
        for (QWidget* c : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!c->isWindow() && c->x() <= 0 && c->geometry().right() >= before - 1)
                c->resize(title - c->x(), c->height());
    return title;
}

// A row of command buttons: buttons and the room between them, nothing else.
bool commandRow(QLayoutItem* item)
{
    if (auto* box = qobject_cast<QDialogButtonBox*>(item->widget())) return !box->buttons().isEmpty();
    QLayout* l = item->layout();
    if (!l || qobject_cast<QBoxLayout*>(l) == nullptr) return false;
    int buttons = 0;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* it = l->itemAt(i);
        if (it->spacerItem()) continue;
        if (!qobject_cast<QAbstractButton*>(it->widget())) return false;
        ++buttons;
    }
    return buttons >= 2;
}

// What stays in view above or below the part that scrolls: toolbars and rows of commands.
bool staysInView(QLayoutItem* item)
{
    QWidget* w = item->widget();
    return qobject_cast<KeyToolbar*>(w) || qobject_cast<QToolBar*>(w) || qobject_cast<QMenuBar*>(w) || commandRow(item);
}

// The items of a column of controls from `first` to `last` move, with their stretch, into the
// contents' own column.
void moveItems(QBoxLayout* from, int first, int last, QBoxLayout* to)
{
    for (int i = first; i <= last; ++i) {
        const int stretch = from->stretch(first);
        QLayoutItem* item = from->takeAt(first);
        if (QLayout* l = item->layout()) {
            l->setParent(nullptr);
            to->addLayout(l, stretch);
        } else if (QWidget* c = item->widget()) {
            to->addWidget(c, stretch, item->alignment());
            delete item;
        } else {
            to->addItem(item);
        }
    }
}

// Whatever moves the focus from the keyboard or from code (Enter as Tab, a command that sends it to a box, a box
// chosen while a message was up), the control it reaches in a scrolling window is scrolled into view, so that
// nothing is typed into a box out of sight. A click lands where the user already sees; and a window brought back to
// the front gets its focus back where the user left it, seen or not, so that a click that brings it does not see
// the contents scroll away from under the pointer; a box chosen by code while the window was behind another (a
// message) is brought into view when the window comes back.
class FocusInSight : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if ((e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        QScrollArea* rolagem = nullptr;
        for (QWidget* p = w->parentWidget(); p && !p->isWindow() && !rolagem; p = p->parentWidget())
            if (p->objectName() == "rolagemJanela") rolagem = qobject_cast<QScrollArea*>(p);
        if (!rolagem) return false;
        QWidget* janela = w->window();
        if (e->type() == QEvent::FocusOut) {
            if (r == Qt::ActiveWindowFocusReason) janela->setProperty(kLeft, QVariant::fromValue(QPointer<QObject>(w)));
            return false;
        }
        if (r == Qt::MouseFocusReason || r == Qt::PopupFocusReason) return false;
        // Its first activation finds the focus where the screen put it on opening, already in view.
        if (const QVariant deixado = janela->property(kLeft);
            r == Qt::ActiveWindowFocusReason && (!deixado.isValid() || deixado.value<QPointer<QObject>>() == w))
            return false;
        bringIntoSight(w);
        return false;
    }

private:
    static constexpr const char* kLeft = "orvelaFocoDeixado";
};

// The window's controls move into a scroll area that fills the window; the toolbars at its top and
// the rows of commands at its foot stay in view outside it.
void scrollContents(QWidget* w)
{
    if (w->findChild<QScrollArea*>("rolagemJanela", Qt::FindDirectChildrenOnly)) return;
    // A control moved to another parent loses the focus: the box the screen opens in stays chosen.
    const QPointer<QWidget> focus = w->focusWidget();
    auto* contents = new QWidget;
    contents->setObjectName("conteudoJanela");
    auto* scroll = new QScrollArea(w);
    scroll->setObjectName("rolagemJanela");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* column = qobject_cast<QBoxLayout*>(w->layout());
    int first = 0, last = column ? column->count() - 1 : -1;
    if (column && column->direction() == QBoxLayout::TopToBottom) {
        while (first <= last && staysInView(column->itemAt(first))) ++first;
        // Room after the last row of commands stays with it.
        for (int i = last; i >= first; --i) {
            if (column->itemAt(i)->spacerItem()) continue;
            if (!staysInView(column->itemAt(i))) break;
            last = i - 1;
        }
    }
    if (column && first <= last && (first > 0 || last < column->count() - 1)) {
        auto* inner = new QVBoxLayout(contents);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(column->spacing());
        moveItems(column, first, last, inner);
        column->insertWidget(first, scroll, 1);
    } else {
        QList<QWidget*> above;
        if (QLayout* l = w->layout()) {
            contents->setLayout(l); // takes the layout and the controls it holds
        } else {
            // A toolbar across the top of the window stays above the controls that scroll.
            int top = 0;
            for (QWidget* c : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if ((qobject_cast<QToolBar*>(c) || qobject_cast<KeyToolbar*>(c)) && !c->isHidden() && c->y() <= 0) {
                    above << c;
                    top = qMax(top, c->geometry().bottom() + 1);
                }
            QRect used;
            // Each control keeps its place and stays hidden when the screen hides it.
            for (QWidget* c : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (c->isWindow() || c == scroll || above.contains(c)) continue;
                const bool shown = !c->isHidden();
                const bool hidden = c->isHidden() && c->testAttribute(Qt::WA_WState_ExplicitShowHide);
                const QPoint at = c->pos() - QPoint(0, c->y() >= top ? top : 0);
                c->setParent(contents);
                c->move(at);
                c->setVisible(!hidden);
                if (shown) used |= c->geometry();
            }
            contents->setMinimumSize(used.right() + 1, used.bottom() + 1);
        }
        auto* box = new QVBoxLayout(w);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        for (QWidget* c : above) box->addWidget(c);
        box->addWidget(scroll);
    }
    // The contents carry the window's background (a painted one too): the scroll area between them
    // paints nothing of its own.
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(contents);
    QPalette own = contents->palette();
    own.setBrush(QPalette::Window, w->palette().window());
    contents->setPalette(own);
    contents->setAutoFillBackground(true);
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (focus && !w->focusWidget()) focus->setFocus();
    static bool watching = false;
    if (!watching) {
        watching = true;
        qApp->installEventFilter(new FocusInSight(qApp));
    }
}

// A window whose contents scroll is as large as it asked to be, and at least as large as its
// contents and the scroll bar beside them, within the room it has: it scrolls only in the
// direction its contents do not fit.
void fitScrolling(QWidget* w, QSize asked, const QSize& least, const QSize& room)
{
    auto* scroll = w->findChild<QScrollArea*>("rolagemJanela", Qt::FindDirectChildrenOnly);
    if (!scroll) return;
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    const QSize whole(least.width() + (least.height() > room.height() ? bar : 0),
                      least.height() + (least.width() > room.width() ? bar : 0));
    const QSize keep = whole.boundedTo(room);
    w->setMinimumSize(keep);
    w->resize(asked.expandedTo(keep).boundedTo(room));
}

// What the window's controls need at least, and what it asks for.
QSize leastOf(QWidget* w)
{
    QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
    if (!w->layout()) least = least.expandedTo(w->childrenRect().size());
    return least;
}

// Watches the window's events, once: false when a watcher of that name is there already.
template <class Watcher> bool watchOnce(QWidget* w, const char* name)
{
    if (w->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return false;
    auto* watcher = new Watcher(w);
    watcher->setObjectName(name);
    w->installEventFilter(watcher);
    return true;
}

// A placed window that grows (a control shown, a longer list) stays within the available area:
// it moves back inside, and what would pass the area's size scrolls.
class KeptInside : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* w = static_cast<QWidget*>(o);
        if (e->type() != QEvent::Resize || m_busy || !w->isVisible() ||
            (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            return false;
        m_busy = true;
        const QRect area = availableArea(w);
        const QMargins frame = frameOf(w);
        const QSize room = area.marginsRemoved(frame).size();
        if (w->width() > room.width() || w->height() > room.height()) {
            const QSize asked = w->size(), least = leastOf(w);
            scrollContents(w);
            fitScrolling(w, asked, least, room);
        }
        QRect outer = w->geometry().marginsAdded(frame);
        if (outer.right() > area.right()) outer.moveRight(area.right());
        if (outer.bottom() > area.bottom()) outer.moveBottom(area.bottom());
        if (outer.left() < area.left()) outer.moveLeft(area.left());
        if (outer.top() < area.top()) outer.moveTop(area.top());
        if (outer.marginsRemoved(frame) != w->geometry()) w->setGeometry(outer.marginsRemoved(frame));
        m_busy = false;
        return false;
    }

private:
    bool m_busy = false;
};

} // namespace

QRect availableArea(const QWidget* near)
{
    if (!forcedArea().isEmpty()) return forcedArea();
    QScreen* s = near ? near->screen() : nullptr;
    if (!s) s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1366, 768);
}

void setAvailableArea(const QRect& area) { forcedArea() = area; }

QWidget* currentOpener()
{
    if (QWidget* m = QApplication::activeModalWidget()) return m;
    return QApplication::activeWindow();
}

void placeWindow(QWidget* w, const QWidget* opener)
{
    if (!w || !w->isWindow()) return;
    if (opener) opener = opener->window();
    if (opener == w) opener = nullptr;
    const QRect area = availableArea(opener ? opener : w);
    const QMargins frame = frameOf(opener);
    const QSize room = area.marginsRemoved(frame).size();
    if (QLayout* l = w->layout()) l->activate();
    QSize size = w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint();
    size = size.expandedTo(w->minimumSizeHint()).expandedTo(w->minimumSize());
    size.setWidth(qMax(size.width(), widenToTitle(w)));
    const QSize least = leastOf(w);
    if (least.width() > room.width() || least.height() > room.height()) {
        scrollContents(w);
        fitScrolling(w, size, least, room);
    } else {
        w->resize(size.boundedTo(room));
    }
    QRect outer(QPoint(), w->size().grownBy(frame));
    // Not the opener's frame as the toolkit measured it: measured while the window system was still framing the
    // opener, it is 1 pixel wide, and stays so until the opener moves; its centre is the opener's top left corner,
    // and a window opened over an opener in the top left corner of the screen came up in that corner.
    outer.moveCenter(opener && opener->isVisible() ? frameRect(opener).center() : area.center());
    if (outer.right() > area.right()) outer.moveRight(area.right());
    if (outer.bottom() > area.bottom()) outer.moveBottom(area.bottom());
    if (outer.left() < area.left()) outer.moveLeft(area.left());
    if (outer.top() < area.top()) outer.moveTop(area.top());
    w->setGeometry(outer.marginsRemoved(frame));
    if (watchOnce<KeptInside>(w, "dentroDaArea")) keepPlacesOfShownControls(w);
}

QMargins windowFrame(const QWidget* w) { return frameOf(w); }

void fitHeight(QWidget* w, int height)
{
    if (!w || height <= 0 || w->height() <= height) return;
    // As a window placed with that much room: what passes it scrolls, the width as the area allows.
    const QSize least = leastOf(w);
    const QSize room(availableArea(w).marginsRemoved(frameOf(w)).width(), height);
    scrollContents(w);
    fitScrolling(w, w->size(), least, room);
}

namespace {
// The window's own flags, and those that make the window system keep it in front of another one:
// a dialog's type (the system honours "in front of" for dialogs only), with the title bar and
// buttons it had as a plain window. A window without border stays without: the toolkit gives a
// frame to any window asking for a title bar or buttons.
const char* const kOwnFlags = "orvelaOwnFlags";
Qt::WindowFlags ownFlags(const QWidget* w)
{
    const QVariant v = w->property(kOwnFlags);
    return v.isValid() ? Qt::WindowFlags(v.toInt()) : w->windowFlags();
}
Qt::WindowFlags inFrontFlags(Qt::WindowFlags own)
{
    if ((own & Qt::WindowType_Mask) != Qt::Window) return own;
    Qt::WindowFlags f = (own & ~Qt::WindowType_Mask) | Qt::Dialog;
    if (!(own & (Qt::CustomizeWindowHint | Qt::FramelessWindowHint)))
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
             Qt::WindowCloseButtonHint;
    return f;
}
// Minimising a window the window system also minimises the windows it stands in front of. While a
// modal window is up that would take it from view and leave the windows it blocks without input
// until the window system brought it back: a window over a modal one offers no minimise button, and
// a window minimised all the same while a modal window is up is brought back at once.
bool modalOrInFrontOfModal(const QWidget* w)
{
    if (w->isModal()) return true;
    for (QWindow* p = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr; p; p = p->transientParent())
        if (p->modality() != Qt::NonModal) return true;
    return false;
}
Qt::WindowFlags withoutMinimise(Qt::WindowFlags f)
{
    if (!(f & Qt::WindowMinimizeButtonHint)) return f;
    if (!(f & Qt::CustomizeWindowHint))
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return f & ~Qt::WindowMinimizeButtonHint;
}
class NotMinimisedUnderModal : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* w = static_cast<QWidget*>(o);
        if (e->type() == QEvent::WindowStateChange && w->isMinimized() && QApplication::activeModalWidget())
            QTimer::singleShot(0, w, [w] { bringBack(w); });
        return false;
    }

private:
    // Back on view, with the windows that stood in front of it in front of it again, nearest first.
    static void bringBack(QWidget* w)
    {
        if (!w->isMinimized()) return;
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        QMultiMap<int, QWidget*> inFront;
        for (QWidget* t : QApplication::topLevelWidgets()) {
            int steps = 1;
            for (QWindow* p = t->isVisible() && t->windowHandle() ? t->windowHandle()->transientParent() : nullptr; p;
                 p = p->transientParent(), ++steps)
                if (p == w->windowHandle()) inFront.insert(steps, t);
        }
        w->raise();
        for (QWidget* t : inFront) t->raise();
    }
};

void setFlags(QWidget* w, Qt::WindowFlags f)
{
    if (w->windowFlags() == f) return;
    if (!w->property(kOwnFlags).isValid()) w->setProperty(kOwnFlags, int(w->windowFlags()));
    w->setWindowFlags(f);
}
} // namespace

QWidget* standInFrontOf(QWidget* w, const QWidget* opener)
{
    if (!w || !w->isWindow() || w->isVisible()) return nullptr;
    watchOnce<NotMinimisedUnderModal>(w, "naoMinimizaSobModal");
    QWidget* over = opener ? opener->window() : nullptr;
    if (over == w || (over && !over->isVisible())) over = nullptr;
    // Never in front of a window that stands in front of this one: no circle of windows.
    for (QWindow* p = over ? over->windowHandle() : nullptr; p; p = p->transientParent())
        if (w->windowHandle() && p == w->windowHandle()) over = nullptr;
    if (!over || !over->windowHandle()) {
        // Opened from no window: a window of its own again.
        setFlags(w, ownFlags(w));
        if (w->windowHandle()) w->windowHandle()->setTransientParent(nullptr);
        return nullptr;
    }
    const Qt::WindowFlags inFront = inFrontFlags(ownFlags(w));
    setFlags(w, modalOrInFrontOfModal(over) ? withoutMinimise(inFront) : inFront);
    w->winId();
    w->windowHandle()->setTransientParent(over->windowHandle());
    return over;
}

void placeMaximised(QWidget* w)
{
    if (!w || !w->isWindow()) return;
    const QRect area = availableArea(w);
    w->setGeometry(area.marginsRemoved(frameOf(nullptr)));
    // The window system maximises to the screen's own area; a test's area is kept as set.
    if (forcedArea().isEmpty()) w->setWindowState(w->windowState() | Qt::WindowMaximized);
}

} // namespace orv
