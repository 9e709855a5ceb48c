#include "platform/ui/userinput.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>
#include <memory>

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

void loadRowsReachedByKeys(QAbstractItemView* grid, std::function<void(int row)> load)
{
    struct Follow {
        quint64 keyStep = 0; // the input count of the last key the grid took
        int loaded = -1;     // the row loaded in that step
        bool loading = false;
    };
    auto follow = std::make_shared<Follow>();
    QObject::connect(&UserInput::instance(), &UserInput::stepped, grid, [grid, follow](QObject* to, QEvent* input) {
        if (to != grid || input->type() != QEvent::KeyPress) return;
        follow->keyStep = UserInput::instance().count();
        follow->loaded = -1;
    });
    // Where the key has moved the current row, or highlighted it again: the current row, highlighted and loaded.
    const auto reached = [grid, follow, load = std::move(load)] {
        const UserInput& input = UserInput::instance();
        if (follow->loading || !input.stepUnderWay() || follow->keyStep != input.count()) return;
        const int row = grid->currentIndex().row();
        QItemSelectionModel* selection = grid->selectionModel();
        if (row < 0 || (row == follow->loaded && selection->isRowSelected(row, grid->rootIndex()))) return;
        const QScopedValueRollback once(follow->loading, true);
        follow->loaded = row;
        load(row);
        // Highlighted once loaded: a load that makes the row current again may have toggled it off (Ctrl held).
        const QModelIndex now = grid->currentIndex();
        if (now.isValid() && !selection->isRowSelected(now.row(), grid->rootIndex()))
            selection->select(now, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid, reached);
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, grid, reached);
}

} // namespace orv
