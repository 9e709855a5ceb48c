#include "platform/ui/keytoolbar.h"
#include <QAction>

namespace orv {

KeyToolbar::KeyToolbar(QWidget* parent, const QString& name) : QToolBar(parent)
{
    setObjectName(name);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setMovable(false);
}

QAction* KeyToolbar::addKey(const QString& key, const QString& tooltip)
{
    QAction* a = addAction(key);
    a->setObjectName(key);
    a->setData(key);
    if (!tooltip.isEmpty()) a->setToolTip(tooltip);
    connect(a, &QAction::triggered, this, [this, key] { emit buttonClick(key); });
    return a;
}

QAction* KeyToolbar::action(const QString& key) const
{
    for (QAction* a : actions())
        if (a->data().toString().compare(key, Qt::CaseInsensitive) == 0) return a;
    return nullptr;
}

bool KeyToolbar::press(const QString& key)
{
    QAction* a = action(key);
    if (!a || !a->isEnabled()) return false;
    a->trigger();
    return true;
}

} // namespace orv
