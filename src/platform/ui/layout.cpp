/*
 * Builds form grids from short descriptions of cells. Rows places each caption and box into a
 * QGridLayout row by row, with m_row as the current row, and records every box that takes focus in
 * an order list that nested Rows share, so finish() can chain one tab order across all of them.
 * halves(), wide() and layRowAcross() turn a set of controls into a horizontal line through
 * lineOf. Each caption is a QLabel whose buddy is its box, and captionOf() finds it again through
 * that buddy.
 */
#include "platform/ui/layout.h"
#include "platform/ui/screen.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QStyle>

namespace orv {

// Each pair takes two columns, with the label at col and the widget at col + 1, so two pairs fill
// columns 0 to 3. An empty label leaves its column empty.
void layoutRow(QGridLayout* grid, int row, std::initializer_list<std::pair<QString, QWidget*>> pairs)
{
    int col = 0;
    for (const auto& [label, w] : pairs) {
        if (!label.isEmpty()) {
            auto* l = new QLabel(label, w->parentWidget());
            l->setBuddy(w);
            grid->addWidget(l, row, col);
        }
        grid->addWidget(w, row, col + 1);
        col += 2;
    }
}

QLabel* Rows::captionFor(const QString& text, QWidget* box) const
{
    auto* l = new QLabel(text, m_frame);
    l->setBuddy(box);
    return l;
}

// findChildren searches every descendant of the box's parent, and the first label whose buddy is
// the box is returned.
QLabel* captionOf(const QWidget* box)
{
    if (!box || !box->parentWidget()) return nullptr;
    for (QLabel* l : box->parentWidget()->findChildren<QLabel*>())
        if (l->buddy() == box) return l;
    return nullptr;
}

Cell caption(const QString& text)
{
    // The cast picks the QWidget* constructor, because a bare nullptr would match the const char*
    // overload equally.
    Cell c(text, static_cast<QWidget*>(nullptr));
    c.captionOnly = true;
    return c;
}

void chainTabOrder(const QList<QWidget*>& widgets)
{
    // A null entry breaks the chain on both sides: for {a, null, c}, no order is set between a and
    // c.
    for (qsizetype i = 1; i < widgets.size(); ++i)
        if (widgets[i - 1] && widgets[i]) QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

Rows::Rows(QWidget* frame, Finder find)
    : m_frame(frame), m_find(std::move(find)), m_grid(new QGridLayout(frame)),
      m_order(std::make_shared<QList<QWidget*>>())
{
    // The default finder asks for frame->window() at each lookup, not when the Rows is made.
    if (!m_find) m_find = [frame](const QString& n) { return findBox(frame->window(), n); };
}

namespace {
// The room between a caption and its box: the grid's own, else the style's. A grid that spaces its
// lines otherwise than its columns gives the layouts in it none of its own.
int columnSpacing(const QGridLayout* grid, QWidget* frame)
{
    const int own = grid->horizontalSpacing();
    // A negative horizontalSpacing() means the grid has no spacing of its own, so the style's
    // metric is used.
    return own >= 0 ? own : frame->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, frame);
}
} // namespace

// The new grid has no parent until place() adds it to the outer grid. Sharing m_order puts its
// boxes into the outer tab order.
Rows::Rows(Rows& outer) : m_frame(outer.m_frame), m_find(outer.m_find), m_grid(new QGridLayout), m_order(outer.m_order)
{
    m_grid->setHorizontalSpacing(columnSpacing(outer.m_grid, m_frame));
}

QWidget* Rows::widget(const Cell& c)
{
    // Caption-only cells and controls with Qt::NoFocus never enter the tab order.
    if (c.captionOnly) return new QLabel(c.label, m_frame);
    QWidget* w = c.widget ? c.widget : m_find(c.box);
    Q_ASSERT_X(w, "Rows", qPrintable(c.box));
    if (w && w->focusPolicy() != Qt::NoFocus) m_order->push_back(w);
    return w;
}

Rows& Rows::pairs(Line cells)
{
    int col = 0;
    for (const Cell& c : cells) {
        if (c.captionOnly) {
            // A caption alone stands in the box column, so its caption column stays empty.
            m_grid->addWidget(widget(c), m_row, col + 1);
        } else {
            QWidget* w = widget(c);
            if (!c.label.isEmpty()) m_grid->addWidget(captionFor(c.label, w), m_row, col);
            m_grid->addWidget(w, m_row, col + 1);
        }
        col += 2;
    }
    return next();
}

namespace {
// One control of a line: a caption keeps its own width; boxes and captions standing alone share the rest.
struct OnLine {
    QWidget* control;
    bool caption;
    bool box;
};

QBoxLayout* lineOf(const QList<OnLine>& controls, const QGridLayout* grid, QWidget* frame)
{
    auto* h = new QHBoxLayout;
    // The grid's spacing between controls, kept also when the grid comes to space its lines otherwise
    // (the line would then lay its captions against the boxes beside them).
    h->setSpacing(columnSpacing(grid, frame));
    bool boxTakesTheRest = false;
    for (const OnLine& c : controls) {
        // Captions get stretch 0, and boxes and lone captions share the spare width with stretch
        // 1.
        h->addWidget(c.control, c.caption ? 0 : 1);
        if (c.box)
            boxTakesTheRest |= (c.control->sizePolicy().horizontalPolicy() & QSizePolicy::GrowFlag) &&
                               c.control->maximumWidth() >= QWIDGETSIZE_MAX;
    }
    // Boxes of a set width (marks, codes) keep their captions beside them: the rest of the line
    // stays empty at its end.
    if (!boxTakesTheRest) h->addStretch(1);
    return h;
}
} // namespace

QBoxLayout* Rows::line(const QList<Cell>& cells)
{
    QList<OnLine> controls;
    for (const Cell& c : cells) {
        if (c.captionOnly) {
            controls.push_back({widget(c), false, false});
            continue;
        }
        QWidget* w = widget(c);
        if (!c.label.isEmpty()) controls.push_back({captionFor(c.label, w), true, false});
        controls.push_back({w, false, true});
    }
    return lineOf(controls, m_grid, m_frame);
}

void layRowAcross(QWidget* box)
{
    // Works only when the box sits directly in a grid that is its parent's layout; otherwise
    // nothing changes.
    auto* grid = box && box->parentWidget() ? qobject_cast<QGridLayout*>(box->parentWidget()->layout()) : nullptr;
    const int at = grid ? grid->indexOf(box) : -1;
    if (at < 0) return;
    int line = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(at, &line, &column, &rows, &columns);
    QMap<int, QWidget*> inLine; // by column
    // The loop walks backwards so that takeAt() leaves the indices still to be visited valid.
    // Items that are layouts, not widgets, stay in the grid.
    for (int i = grid->count() - 1; i >= 0; --i) {
        int r = 0;
        grid->getItemPosition(i, &r, &column, &rows, &columns);
        QWidget* w = grid->itemAt(i)->widget();
        if (r != line || !w) continue;
        inLine.insert(column, w);
        delete grid->takeAt(i);
    }
    QList<OnLine> controls;
    // QMap iterates by column, so controls keep their left-to-right order. A label without a buddy
    // is treated as a box.
    for (QWidget* w : inLine) {
        const auto* l = qobject_cast<QLabel*>(w);
        controls.push_back({w, l && l->buddy(), !(l && l->buddy())});
    }
    grid->addLayout(lineOf(controls, grid, box->parentWidget()), line, 0, 1, grid->columnCount());
}

Rows& Rows::halves(Line left, Line right)
{
    // The left line goes in column 0 and the right in column 1. An empty side leaves its cell
    // empty.
    if (left.size()) m_grid->addLayout(line(QList<Cell>(left)), m_row, 0);
    if (right.size()) m_grid->addLayout(line(QList<Cell>(right)), m_row, 1);
    return next();
}

Rows& Rows::wide(Line cells) { return wide(QList<Cell>(cells)); }

Rows& Rows::wide(const QList<Cell>& cells)
{
    // The line spans only the columns the grid has so far, at least one.
    m_grid->addLayout(line(cells), m_row, 0, 1, qMax(1, m_grid->columnCount()));
    return next();
}

Rows& Rows::above(const QList<Cell>& cells)
{
    auto* g = new QGridLayout;
    // Captions in row 0 stand directly over their boxes in row 1. Each cell takes a column even
    // without a label.
    g->setVerticalSpacing(0);
    int col = 0;
    for (const Cell& c : cells) {
        if (!c.label.isEmpty()) g->addWidget(new QLabel(c.label, m_frame), 0, col);
        if (!c.captionOnly) g->addWidget(widget(c), 1, col);
        ++col;
    }
    m_grid->addLayout(g, m_row, 0, 1, qMax(1, m_grid->columnCount()));
    return next();
}

Rows& Rows::place(QWidget* w, int column)
{
    // place() does not advance the row; next() must follow.
    m_grid->addWidget(w, m_row, column);
    return *this;
}

Rows& Rows::place(Rows& inner, int column, int columnSpan)
{
    m_grid->addLayout(inner.m_grid, m_row, column, 1, columnSpan);
    return *this;
}

Rows& Rows::next()
{
    ++m_row;
    return *this;
}

// Boxes laid out after this call are left out of the chain.
void Rows::finish() const { chainTabOrder(*m_order); }

} // namespace orv
