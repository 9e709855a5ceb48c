#include "platform/ui/placement.h"
#include "platform/ui/room.h"
#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace orv {
namespace {

QRect& forcedArea()
{
    static QRect r;
    return r;
}

// The window manager's frame: measured on a window on view, else a usual title bar and border.
QMargins frameOf(const QWidget* w)
{
    if (w && w->isVisible()) {
        const QRect f = w->frameGeometry(), g = w->geometry();
        const QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
        if (m.top() > 0) return m;
    }
    return QMargins(4, 30, 4, 4);
}

// The window's controls move into a scroll area that fills the window.
void scrollContents(QWidget* w)
{
    if (w->findChild<QScrollArea*>("rolagemJanela", Qt::FindDirectChildrenOnly)) return;
    auto* contents = new QWidget;
    contents->setObjectName("conteudoJanela");
    if (QLayout* l = w->layout()) {
        contents->setLayout(l); // takes the layout and the controls it holds
    } else {
        const QRect used = w->childrenRect();
        // Each control keeps its place and stays hidden when the screen hides it.
        for (QWidget* c : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (c->isWindow()) continue;
            const bool hidden = c->isHidden() && c->testAttribute(Qt::WA_WState_ExplicitShowHide);
            const QPoint at = c->pos();
            c->setParent(contents);
            c->move(at);
            c->setVisible(!hidden);
        }
        contents->setMinimumSize(used.right() + 1, used.bottom() + 1);
    }
    auto* scroll = new QScrollArea(w);
    scroll->setObjectName("rolagemJanela");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The window's own background (a painted one too) shows through.
    scroll->viewport()->setAutoFillBackground(false);
    contents->setAutoFillBackground(false);
    scroll->setWidget(contents);
    auto* box = new QVBoxLayout(w);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(scroll);
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// A placed window that grows (a control shown, a longer list) stays within the available area:
// it moves back inside, and what would pass the area's size scrolls.
class KeptInside : public QObject {
public:
    explicit KeptInside(QWidget* w) : QObject(w)
    {
        setObjectName("dentroDaArea");
        w->installEventFilter(this);
    }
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
            scrollContents(w);
            w->resize(w->size().boundedTo(room));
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
    if (size.width() > room.width() || size.height() > room.height()) {
        QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
        if (!w->layout()) least = least.expandedTo(w->childrenRect().size());
        if (least.width() > room.width() || least.height() > room.height()) scrollContents(w);
        size = size.boundedTo(room);
    }
    w->resize(size);
    QRect outer(QPoint(), w->size().grownBy(frame));
    outer.moveCenter(opener && opener->isVisible() ? opener->frameGeometry().center() : area.center());
    if (outer.right() > area.right()) outer.moveRight(area.right());
    if (outer.bottom() > area.bottom()) outer.moveBottom(area.bottom());
    if (outer.left() < area.left()) outer.moveLeft(area.left());
    if (outer.top() < area.top()) outer.moveTop(area.top());
    w->setGeometry(outer.marginsRemoved(frame));
    if (w->findChild<QObject*>("dentroDaArea", Qt::FindDirectChildrenOnly)) return;
    new KeptInside(w);
    keepPlacesOfShownControls(w);
}

namespace {
// The window's own flags, and those that make the window system keep it in front of another one:
// a dialog's type (the system honours "in front of" for dialogs only), with the title bar and
// buttons it had as a plain window.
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
    if (!(own & Qt::CustomizeWindowHint))
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
             Qt::WindowCloseButtonHint;
    return f;
}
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
    setFlags(w, inFrontFlags(ownFlags(w)));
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
