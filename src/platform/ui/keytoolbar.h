#pragma once
#include <QString>
#include <QToolBar>

class QAction;

namespace orv {

// A toolbar whose buttons carry their caption as their key; a press reports the key, and
// the screen acts on it, as the legacy toolbars did.
class KeyToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit KeyToolbar(QWidget* parent, const QString& name = QStringLiteral("Toolbar1"));
    QAction* addKey(const QString& key, const QString& tooltip = {});
    QAction* action(const QString& key) const;
    // Presses the button with that key (as a click would); false when there is none.
    bool press(const QString& key);

signals:
    void buttonClick(const QString& key);
};

} // namespace orv
