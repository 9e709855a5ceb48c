#pragma once
#include "platform/ui/prompter.h"
#include <QString>
#include <optional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace orv {

class MaskedBox;

// What a box may hold when a save writes it, and the words a refused value gets (the screens' own).
inline const QString kOnlyNumbers = QStringLiteral("Este Campo só aceita NUMEROS");
inline const QString kNoNegatives = QStringLiteral("Este Campo não aceita valores negativos");
inline const QString kValidDate = QStringLiteral("Digite uma data válida.");

// The amount a text holds, within what the stored form "###,##0.00" can show; none for any other
// text, the empty one included.
std::optional<double> amountIn(const QString& text);
// An amount in its stored form ("1.234,50"); any other text as it is.
QString inStoredForm(const QString& text);
// What refuses the text of an amount box at a write: kOnlyNumbers for a text that is no amount, and
// with noNegatives (a sum owed or paid) kNoNegatives for an amount below zero; empty when nothing or an
// amount the box may store.
QString amountRefusal(const QString& text, bool noNegatives = false);
// The box holds nothing or an amount it may store; otherwise its refusal (no icon, the program's
// title), the focus on the box, and false.
bool holdsAmount(QLineEdit* box, bool noNegatives = false);
// The same for a box that shows its amount dressed ("(1.234,56)"): `amount` is the text of the amount.
bool holdsAmount(QLineEdit* box, const QString& amount, bool noNegatives);
// The box holds no amount below zero (a sum or a count typed with a minus); otherwise
// kNoNegatives, the focus on the box, and false. Any other text passes: the screen's own check
// says what it lacks.
bool holdsNoNegative(QLineEdit* box);
// The masked date box holds a real date, every place typed; otherwise "Digite uma data válida."
// (warning, "Advertência"), the focus on the box, and false.
bool holdsRealDate(MaskedBox* box);
// Every place typed and a day of the calendar ("31/02/2007" and "12/__/2007" are not).
bool isRealDate(const QString& maskedText);
// A date kept in three boxes (day, month, year) holds a day of the calendar or what is left of one: each
// nothing (empty, "0" or ".") or one of its choices (a day 1 to 31; a month by name or number; a year of
// four digits, or two), and together no day its month lacks (31 / 02 / 2007, or 30 / FEVEREIRO).
// Otherwise "Digite uma data válida." (warning, "Advertência"), the focus on the box to correct (the
// day's for a day its month lacks), and false.
bool holdsDayMonthYear(QWidget* day, QWidget* month, QWidget* year);
// Which of the three texts (day, month, year) holdsDayMonthYear refuses: 0 none, 1 the day (a day its
// month lacks included), 2 the month, 3 the year.
int dayMonthYearFault(const QString& day, const QString& month, const QString& year);

// Why a write or a command would not go on: the box to mend, and the message it gets.
struct BoxRefusal {
    QWidget* box;
    QString text;
    Icon icon = Icon::None;
    QString title = {};
    bool raise = false; // the box's window, another than the one at work, comes up first
};
// Says the refusal, if any: the box's window brought up when asked, the focus on the box first (a check run
// as the focus enters another box does not come back to it), then its message. True when there is none.
bool saidRefusal(const std::optional<BoxRefusal>& r);
// What holdsDayMonthYear refuses, said of the box to correct; none when the three hold a date or nothing.
std::optional<BoxRefusal> dayMonthYearRefusal(QWidget* day, QWidget* month, QWidget* year);

} // namespace orv
