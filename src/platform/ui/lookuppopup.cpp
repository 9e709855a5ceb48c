#include "platform/ui/lookuppopup.h"
#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QProxyStyle>

namespace orv::lookup {

namespace {
// The style of the lists: the application's, but a list that cannot be typed in drops down below
// its box showing the rows in sight, as a typed one does, instead of a menu as tall as the screen
// that the style measures entry by entry (seconds for a list of a hundred thousand names).
class ListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override
    {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};
} // namespace

ListPopupView::ListPopupView(QWidget* parent) : QTableView(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setTabKeyNavigation(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerItem);
}

void ListPopupView::fitRowHeight()
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.text = QStringLiteral("Xg");
    option.features |= QStyleOptionViewItem::HasDisplay;
    const int h = itemDelegate()
                      ->sizeHint(option, model() && model()->rowCount() ? model()->index(0, 0) : QModelIndex())
                      .height();
    if (h > 0 && verticalHeader()->defaultSectionSize() != h) verticalHeader()->setDefaultSectionSize(h);
}

void ListPopupView::keyboardSearch(const QString& search)
{
    if (needsEveryRow) needsEveryRow();
    QTableView::keyboardSearch(search);
}

QModelIndex ListPopupView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (action == MoveHome || action == MoveEnd) modifiers |= Qt::ControlModifier;
    // The end, or a page down past the rows read so far, is reached once every row is there.
    const int rows = model() ? model()->rowCount() : 0;
    if (needsEveryRow && (action == MoveEnd || ((action == MovePageDown || action == MoveDown) &&
                                                currentIndex().row() + 2 * maxRowsInSight() >= rows)))
        needsEveryRow();
    return QTableView::moveCursor(action, modifiers);
}

int ListPopupView::maxRowsInSight() const
{
    const int h = verticalHeader()->defaultSectionSize();
    return h > 0 ? viewport()->height() / h + 1 : 1;
}

QStyle* listStyle()
{
    static QPointer<ListStyle> style;
    if (!style) {
        style = new ListStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace orv::lookup
