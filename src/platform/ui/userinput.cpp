#include "platform/ui/userinput.h"
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace orv {

namespace {
constexpr qint64 kGiveWayMs = 16;
} // namespace

UserInput& UserInput::instance()
{
    static QPointer<UserInput> watch;
    if (!watch) {
        watch = new UserInput;
        watch->setParent(qApp);
        qApp->installEventFilter(watch);
    }
    return *watch;
}

void UserInput::note()
{
    m_last.restart();
    ++m_count;
    m_underWay = true;
    QTimer::singleShot(0, this, [this, n = m_count] {
        if (n == m_count) m_underWay = false;
    });
}

int UserInput::givingWay() const
{
    return m_last.isValid() ? int(std::max<qint64>(0, kGiveWayMs - m_last.elapsed())) : 0;
}

bool UserInput::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        note();
        emit stepped(o, e);
        break;
    default: break;
    }
    return false;
}

} // namespace orv
