#pragma once
#include <QElapsedTimer>
#include <QObject>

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

} // namespace orv
