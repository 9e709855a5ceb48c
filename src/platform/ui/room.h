#pragma once
#include <QLabel>
#include <QList>
#include <QString>
#include <optional>

class QHeaderView;
class QTableView;
class QWidget;

namespace orv {

// What a box holds, stated where the box is made (the field table, the masked box, the amount
// helpers, the lists of names), so that the box keeps room for its widest value and a check can find
// the boxes that cannot show it. A quantity is a count of things (items of a sale), typed as a number.
enum class Content { Amount, Date, Words, Name, Month, Quantity };

// The largest amount a box takes.
inline constexpr double kLargestAmount = 9999999.99;

// The box keeps room for its widest value: "9.999.999,99" for an amount, a whole date for a date,
// the given words for a words box (the words of its largest amount), a name of about 34 characters
// (a person, a congregation, a sector, a supplier, an account) for a name, the longest month name
// for a month, "9.999" for a quantity. A name box also takes the free width of its line.
void setContent(QWidget* box, Content kind, const QString& widestWords = {});
std::optional<Content> contentOf(const QWidget* box);
// The box keeps room for this text whatever its font (a masked box for its whole mask).
void keepRoomFor(QWidget* box, const QString& widest);
// The box keeps room for the widest of these texts in its font.
void keepRoomFor(QWidget* box, const QStringList& texts);
// The text the box keeps room for (the widest in its font); empty when nothing was stated.
QString widestText(const QWidget* box);

// A line box filled by the program, and the text of a list filled by it, shows the beginning of
// its text rather than its end, unless the user is in the box. Installed once for the program.
void showBeginningsOfFilledBoxes();
// The width of the text that the box shows without cutting it.
int textRoom(const QWidget* box);

// A control placed by hand grows right, when it must, to show its whole caption.
void widenToCaption(QWidget* control);

// The width a grid's column needs to show its heading whole, in the font the header draws it in
// (bold while its column holds a selected cell, when the header marks the selection).
int headingWidth(const QHeaderView* header, int section);
// Each column of the grid at least as wide as its heading; call it after the grid's own widths
// are set. keepHeadingsWhole() does it again whenever the columns are laid again (a new query).
void fitHeadings(QTableView* grid);
void keepHeadingsWhole(QTableView* grid);
// Each column of the grid as wide as its heading and its widest value, a value no wider than
// `chars` capital letters (a longer one is cut there rather than widening the grid), again whenever
// rows are loaded. Call it once the grid has its model.
void fitColumnsToValues(QTableView* grid, int chars = 34);

// Hidden controls keep their place, so that the controls around them do not move.
void keepPlaceWhenHidden(const QList<QWidget*>& widgets);
// Every control the window's layouts show now keeps its place when it is hidden later.
void keepPlacesOfShownControls(QWidget* window);

// A label showing stored data: a text longer than the label is elided ("Maria D'ávila d…"), the
// whole text in its tip, and never widens its window. text() is the whole text.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;

private:
    QString shown() const;
};

} // namespace orv
