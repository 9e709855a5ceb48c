#include "platform/ui/keytoolbar.h"
#include "platform/db/database.h"
#include <QAction>
#include <algorithm>
#include <optional>
#include <QApplication>
#include <QLayout>
#include <QPainter>
#include <QStyleOption>
#include <QStylePainter>
#include <QToolButton>

namespace orv {
namespace {

// Lays its items out left to right and starts a new row where the next one would not fit.
class WrapLayout : public QLayout {
public:
    explicit WrapLayout(QWidget* parent) : QLayout(parent) { setSpacing(2); }
    ~WrapLayout() override
    {
        while (QLayoutItem* i = takeAt(0)) delete i;
    }
    void addItem(QLayoutItem* item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int i) const override { return m_items.value(i); }
    QLayoutItem* takeAt(int i) override { return i >= 0 && i < m_items.size() ? m_items.takeAt(i) : nullptr; }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect& r) override
    {
        QLayout::setGeometry(r);
        arrange(r, true);
    }
    QSize sizeHint() const override
    {
        // Preferred: every key in one row.
        const QMargins m = contentsMargins();
        int w = 0, h = 0;
        for (QLayoutItem* i : m_items) {
            if (i->isEmpty()) continue;
            w += (w ? spacing() : 0) + i->sizeHint().width();
            h = qMax(h, i->sizeHint().height());
        }
        return QSize(w + m.left() + m.right(), h + m.top() + m.bottom());
    }
    QSize minimumSize() const override
    {
        // Narrowest: one key a row.
        const QMargins m = contentsMargins();
        QSize s;
        for (QLayoutItem* i : m_items)
            if (!i->isEmpty()) s = s.expandedTo(i->minimumSize());
        return s + QSize(m.left() + m.right(), m.top() + m.bottom());
    }

private:
    int arrange(const QRect& rect, bool place) const
    {
        const QRect r = rect.marginsRemoved(contentsMargins());
        int x = r.x(), y = r.y(), rowHeight = 0;
        for (QLayoutItem* i : m_items) {
            if (i->isEmpty()) continue;
            const QSize s = i->sizeHint();
            if (x > r.x() && x + s.width() > r.right() + 1) {
                x = r.x();
                y += rowHeight + spacing();
                rowHeight = 0;
            }
            if (place) i->setGeometry(QRect(QPoint(x, y), s));
            x += s.width() + spacing();
            rowHeight = qMax(rowHeight, s.height());
        }
        const QMargins m = contentsMargins();
        return y + rowHeight - rect.y() + m.bottom();
    }
    QList<QLayoutItem*> m_items;
};

// A key of the toolbar. Where other keys show a picture over their caption, a key without one
// keeps an empty picture row, so that every caption stands on the same line.
class KeyButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    void setPictureRow(bool row)
    {
        if (m_row == row) return;
        m_row = row;
        updateGeometry();
        update();
    }
    QSize sizeHint() const override
    {
        if (!emptyPicture()) return QToolButton::sizeHint();
        // As the toolkit measures a caption under a picture.
        QStyleOptionToolButton opt;
        option(opt);
        const QFontMetrics fm = fontMetrics();
        QSize text = fm.size(Qt::TextShowMnemonic, opt.text);
        text.setWidth(text.width() + 2 * fm.horizontalAdvance(QLatin1Char(' ')));
        const QSize inner(qMax(opt.iconSize.width(), text.width()), opt.iconSize.height() + 4 + text.height());
        opt.rect.setSize(inner);
        return style()->sizeFromContents(QStyle::CT_ToolButton, &opt, inner, this);
    }
    QSize minimumSizeHint() const override { return emptyPicture() ? sizeHint() : QToolButton::minimumSizeHint(); }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (!emptyPicture()) return QToolButton::paintEvent(e);
        QStylePainter p(this);
        QStyleOptionToolButton opt;
        option(opt);
        p.drawComplexControl(QStyle::CC_ToolButton, opt);
    }

private:
    bool emptyPicture() const
    {
        return m_row && icon().isNull() && toolButtonStyle() == Qt::ToolButtonTextUnderIcon && !text().isEmpty();
    }
    // The key's own drawing, with a clear picture of the size of the others.
    void option(QStyleOptionToolButton& opt) const
    {
        initStyleOption(&opt);
        QPixmap clear(opt.iconSize);
        clear.fill(Qt::transparent);
        opt.icon = QIcon(clear);
        opt.toolButtonStyle = Qt::ToolButtonTextUnderIcon;
    }
    bool m_row = false;
};

} // namespace

KeyToolbar::KeyToolbar(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    auto* l = new WrapLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A plain toolbar background, whatever the screen paints behind its controls.
    QPalette p = palette();
    p.setBrush(QPalette::Window, QApplication::palette().window());
    setPalette(p);
    setAutoFillBackground(true);
}

QAction* KeyToolbar::addKey(const QString& key, const QString& tooltip)
{
    auto* a = new QAction(key, this);
    a->setObjectName(key);
    a->setData(key);
    if (!tooltip.isEmpty()) a->setToolTip(tooltip);
    addAction(a);
    auto* b = new KeyButton(this);
    b->setDefaultAction(a);
    b->setToolButtonStyle(m_style);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    layout()->addWidget(b);
    connect(a, &QAction::triggered, this, [this, key] {
        // A save, a change or a delete: what the screen reads for it before its write is part of it.
        static const QStringList writes = {QStringLiteral("Salvar"), QStringLiteral("Alterar"),
                                           QStringLiteral("Excluir")};
        std::optional<db::WriteForUser> writing;
        if (writes.contains(key)) writing.emplace();
        emit buttonClick(key);
    });
    // A picture given to a key later (after the keys are made) gives the others their picture row.
    connect(a, &QAction::changed, this, &KeyToolbar::placeCaptions);
    placeCaptions();
    return a;
}

void KeyToolbar::placeCaptions()
{
    const QList<QAction*> keys = actions();
    const bool pictures = std::any_of(keys.begin(), keys.end(), [](QAction* a) { return !a->icon().isNull(); });
    for (QToolButton* b : findChildren<QToolButton*>())
        if (auto* k = dynamic_cast<KeyButton*>(b)) k->setPictureRow(pictures && m_style == Qt::ToolButtonTextUnderIcon);
}

QAction* KeyToolbar::action(const QString& key) const
{
    for (QAction* a : actions())
        if (a->data().toString().compare(key, Qt::CaseInsensitive) == 0) return a;
    return nullptr;
}

QToolButton* KeyToolbar::button(const QString& key) const
{
    QAction* a = action(key);
    for (QToolButton* b : findChildren<QToolButton*>())
        if (a && b->defaultAction() == a) return b;
    return nullptr;
}

void KeyToolbar::setToolButtonStyle(Qt::ToolButtonStyle style)
{
    m_style = style;
    for (QToolButton* b : findChildren<QToolButton*>()) b->setToolButtonStyle(style);
    placeCaptions();
}

bool KeyToolbar::press(const QString& key)
{
    QAction* a = action(key);
    if (!a || !a->isEnabled()) return false;
    a->trigger();
    return true;
}

void KeyToolbar::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // As many rows as the width asks for: the height follows the width.
    const int needed = layout()->totalHeightForWidth(width());
    if (needed > 0 && needed != height()) setFixedHeight(needed);
}

void KeyToolbar::paintEvent(QPaintEvent*)
{
    // A background a style sheet gives the toolbar is painted.
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}

} // namespace orv
