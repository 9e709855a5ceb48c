#pragma once
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <utility>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QLayout;

namespace orv {

// A control made with its name, as screens make theirs: named<QPushButton>("Command1", "OK", parent).
template <class T, class... Args> T* named(const QString& name, Args&&... args)
{
    T* w = new T(std::forward<Args>(args)...);
    w->setObjectName(name);
    return w;
}

// Lays out label and box pairs across one row of a grid: label in one column, box in the next.
void layoutRow(QGridLayout* grid, int row, std::initializer_list<std::pair<QString, QWidget*>> pairs);

// One place of a layout description: an optional caption and the control after it, given by
// name (found on the screen) or as a widget. A cell made with caption() is a caption alone.
struct Cell {
    Cell(const char* box) : box(QString::fromUtf8(box)) {}
    Cell(QWidget* w) : widget(w) {}
    Cell(QString label, const char* box) : label(std::move(label)), box(QString::fromUtf8(box)) {}
    Cell(QString label, QWidget* w) : label(std::move(label)), widget(w) {}
    QString label;
    QString box;
    QWidget* widget = nullptr;
    bool captionOnly = false;
};
// A caption standing where a box would stand ("Maiores :" between two boxes).
Cell caption(const QString& text);

using Line = std::initializer_list<Cell>;

// Builds a frame's grid from rows described by their cells, with the captions made here, so a
// box is named once in the field table and once in the layout. The boxes are taken in the order
// they are laid out, and that order is the tab order unless the screen gives its own.
//
//   Rows rows(frame, [this](const QString& n) { return form().box(n); });
//   rows.pairs({{"Codigo :", "txtcod2"}, {"Congregação :", "txtnomecomp"}});  // caption | box | caption | box
//   rows.halves({{"Nome :", "TXTNOME"}}, {{"Igreja em :", "txtigreja"}});    // two columns, each a line
//   rows.wide({{"Observação :", "txtobs"}});                                  // one line across both
//   rows.finish();                                                            // tab order = layout order
class Rows {
public:
    using Finder = std::function<QWidget*(const QString&)>;
    // Without a finder, names are looked up on the frame's window ignoring case.
    explicit Rows(QWidget* frame, Finder find = {});
    // A nested block laid out by its own rows, placed later with place(); it shares the tab order.
    Rows(Rows& outer);

    QGridLayout* grid() const { return m_grid; }
    int row() const { return m_row; }
    QWidget* widget(const Cell& c);

    Rows& pairs(Line cells);
    Rows& halves(Line left, Line right);
    Rows& wide(Line cells);
    Rows& wide(const QList<Cell>& cells);
    // One line across, each caption standing over its box.
    Rows& above(const QList<Cell>& cells);
    // A widget or a nested block in one column of the current row; next() moves on.
    Rows& place(QWidget* w, int column);
    Rows& place(Rows& inner, int column, int columnSpan = 1);
    Rows& next();

    // The boxes in layout order.
    const QList<QWidget*>& order() const { return *m_order; }
    // Sets the tab order to the layout order.
    void finish() const;

private:
    QBoxLayout* line(const QList<Cell>& cells);
    QLabel* captionFor(const QString& text, QWidget* box) const;
    QWidget* m_frame;
    Finder m_find;
    QGridLayout* m_grid;
    int m_row = 0;
    std::shared_ptr<QList<QWidget*>> m_order;
};

// The row of its grid that holds the box moves onto a line of its own across the grid, each caption
// beside its box: the row's boxes no longer widen the grid's columns (three names across a form
// would make it wider than a small display).
void layRowAcross(QWidget* box);

// The caption Rows made for a box (its buddy); nullptr when it has none.
QLabel* captionOf(const QWidget* box);

// The tab order of the given controls, in that order.
void chainTabOrder(const QList<QWidget*>& widgets);

} // namespace orv
