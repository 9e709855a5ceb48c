#pragma once
#include <QMargins>
#include <QRect>

class QWidget;

namespace orv {

// The part of the screen windows may use: the available area of the screen the window is on,
// or the area a test sets (an empty rectangle restores the screen's).
QRect availableArea(const QWidget* near = nullptr);
void setAvailableArea(const QRect& area);

// The window a new window opens over: the modal one on top, else the active one.
QWidget* currentOpener();

// Every window opens centred on the window that opened it (or on the screen) and wholly within
// the available area; contents that cannot shrink that far scroll inside the window.
void placeWindow(QWidget* window, const QWidget* opener);
// The window takes the whole available area (the report preview).
void placeMaximised(QWidget* window);
// The window manager's frame around the window: measured on a window on view, else a usual title
// bar and border.
QMargins windowFrame(const QWidget* window);
// The window no taller than `height` pixels (its frame aside): contents that no longer fit scroll.
void fitHeight(QWidget* window, int height);

// Before a hidden window is shown: it stays in front of the window that opened it (one on view,
// and not one that stands in front of this window itself), so that a click on the opener does
// not bury it. Returns the opener's window it now stands in front of; nullptr when there is none,
// and the window is then a window of its own again.
QWidget* standInFrontOf(QWidget* window, const QWidget* opener);

} // namespace orv
