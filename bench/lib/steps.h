#pragma once
#include "benchkit.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QTableView>
#include <cstdio>
#include <functional>

// A user's steps on the screens, each timed up to what it shows painted.
namespace orv::bench {

// The names of the windows painted since it was last emptied.
class WindowPaints : public QObject {
public:
    QSet<QString> names;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
            names.insert(o->objectName());
        return false;
    }
};

// The window a step opens, as soon as it has painted.
inline QWidget* waitForWindow(const QString& name, WindowPaints& watch)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (watch.names.contains(name))
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == name && w->isVisible()) return w;
        if (waited.elapsed() > 60000) {
            std::fprintf(stderr, "no window %s\n", qPrintable(name));
            return nullptr;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

inline void closeWindow(QWidget* w)
{
    if (!w) return;
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Until the widget has painted once after `step`.
inline void untilPainted(QWidget* w, const std::function<void()>& step)
{
    PaintWatch painted;
    painted.anyWidget = true;
    w->installEventFilter(&painted);
    step();
    QElapsedTimer waited;
    waited.start();
    while (!painted.painted && waited.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    w->removeEventFilter(&painted);
}

// Ctrl+End in a grid as a user presses it, again while the current row is not its last (a grid that
// reads a page more at a time needs a press a page), each press up to the rows painted.
inline int toTheEnd(QTableView* grid)
{
    QAbstractItemModel* m = grid->model();
    int presses = 0;
    while (m->rowCount() > 0 && (grid->currentIndex().row() != m->rowCount() - 1 || m->canFetchMore({}))) {
        keyShown(grid, Qt::Key_End, Qt::ControlModifier);
        ++presses;
    }
    return presses;
}

} // namespace orv::bench
