#pragma once
#include <QString>
#include <QWidget>

class QAction;
class QToolButton;

namespace orv {

// A toolbar whose buttons carry their caption as their key; a press reports the key, and
// the screen acts on it, as the legacy toolbars did. Keys that do not fit in one row wrap
// into the next, so that every key stays in sight whatever the window's width. Where some keys
// show a picture over their caption, every caption stands on the same line.
class KeyToolbar : public QWidget {
    Q_OBJECT
public:
    explicit KeyToolbar(QWidget* parent, const QString& name = QStringLiteral("Toolbar1"));
    QAction* addKey(const QString& key, const QString& tooltip = {});
    QAction* action(const QString& key) const;
    QToolButton* button(const QString& key) const;
    void setToolButtonStyle(Qt::ToolButtonStyle style);
    // Presses the button with that key (as a click would); false when there is none.
    bool press(const QString& key);

signals:
    void buttonClick(const QString& key);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Keys without a picture keep an empty picture row while others show one.
    void placeCaptions();
    Qt::ToolButtonStyle m_style = Qt::ToolButtonTextUnderIcon;
};

} // namespace orv
