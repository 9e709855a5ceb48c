#pragma once
// The look of a list's popup: shared by the lists' own files only (the screens include lookuplist.h).
#include <QTableView>
#include <functional>

class QStyle;

namespace orv::lookup {

// The view of a list's popup. A list view lays every row out whenever its rows change (tens of
// milliseconds for a list of hundreds of thousands, at every refill); a table of one column with
// rows of one fixed height places a row by arithmetic, so only the rows in sight cost anything.
class ListPopupView : public QTableView {
public:
    explicit ListPopupView(QWidget* parent = nullptr);
    // Every row one line of text, as the list shows it.
    void fitRowHeight();

    // What the list does before a move that needs its rows still being read.
    std::function<void()> needsEveryRow;

    void keyboardSearch(const QString& search) override;

protected:
    // Home and End go to the list's first and last rows, as in a list.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    int maxRowsInSight() const;
};

// The style of the lists (see lookuppopup.cpp).
QStyle* listStyle();

} // namespace orv::lookup
