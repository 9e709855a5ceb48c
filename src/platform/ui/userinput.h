#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <functional>

class QAbstractItemView;
class QEvent;

namespace orv {

// The user's own input (a key or a button pressed, the wheel turned, a list dropped down): when the last
// came, and how many came, for reads that give way to it a moment or wait for the user's next step.
class UserInput : public QObject {
    Q_OBJECT
public:
    static UserInput& instance();
    void note();
    // How much longer reads a step at a time give way to the last input, in milliseconds.
    int givingWay() const;
    // How many inputs came since the watch began: a read that failed is tried again once this has moved.
    quint64 count() const { return m_count; }
    // Whether the last input's step is under way: what its delivery does, before the event loop turns again.
    bool stepUnderWay() const { return m_underWay; }

signals:
    // An input noted, as it comes to `receiver` (the widget under the mouse, or the one with the focus),
    // before the receiver has it.
    void stepped(QObject* receiver, QEvent* input);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    UserInput() = default;
    QElapsedTimer m_last;
    quint64 m_count = 0;
    bool m_underWay = false;
};

// A grid whose row click loads the screen's boxes: the row its keys reach (the arrows, Page Up and Page Down,
// Ctrl+Home and Ctrl+End) is highlighted and given to `load` too, as a click gives it, so that the boxes show the
// row highlighted. A row the grid makes current on its own (as it takes the focus, or as its rows change) loads
// nothing: what the user typed in the boxes stays until the user moves in the grid.
void loadRowsReachedByKeys(QAbstractItemView* grid, std::function<void(int row)> load);

} // namespace orv
