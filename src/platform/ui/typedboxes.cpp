/*
 * Reads amounts and dates typed into boxes and refuses bad ones. Each check works out what is
 * wrong; if something is, it puts the focus on the offending box, says so in a message and returns
 * false. A check that finds nothing wrong returns true without a message. Day, month and year
 * boxes are checked together, and the fault is numbered by the box it lies in.
 */
#include "platform/ui/typedboxes.h"
#include "platform/os/ptbr.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screen.h"
#include <QComboBox>
#include <QDate>
#include <QLocale>
#include <cmath>

namespace orv {

std::optional<double> amountIn(const QString& text)
{
    bool ok = false;
    const double v = ptbr::parseAmount(text, &ok);
    // Text the parser accepts still fails when it is blank, infinite or NaN, or when its magnitude
    // is 1e15 or more.
    if (!ok || text.trimmed().isEmpty() || !std::isfinite(v) || std::fabs(v) >= 1e15) return std::nullopt;
    return v;
}

QString inStoredForm(const QString& text)
{
    const auto v = amountIn(text);
    // Text that reads as no amount is returned unchanged.
    return v ? ptbr::formatAmount(*v) : text;
}

QString amountRefusal(const QString& text, bool noNegatives)
{
    // A blank box holds no amount, but it is not refused.
    if (text.trimmed().isEmpty()) return {};
    const auto v = amountIn(text);
    if (!v) return kOnlyNumbers;
    return noNegatives && *v < 0 ? kNoNegatives : QString();
}

namespace {
bool refuse(QLineEdit* box, const QString& refusal)
{
    // An empty refusal means there is no fault, so nothing is said.
    if (refusal.isEmpty()) return true;
    // The focus first: a check run as the focus enters another box does not come back to it.
    box->setFocus();
    MsgBox(refusal);
    return false;
}
} // namespace

bool holdsAmount(QLineEdit* box, bool noNegatives) { return holdsAmount(box, box->text(), noNegatives); }

bool holdsAmount(QLineEdit* box, const QString& amount, bool noNegatives)
{
    return refuse(box, amountRefusal(amount, noNegatives));
}

bool holdsNoNegative(QLineEdit* box)
{
    const auto v = amountIn(box->text());
    return refuse(box, v && *v < 0 ? kNoNegatives : QString());
}

// A mask that still holds an underscore has a position not typed in, so it is no date.
bool isRealDate(const QString& maskedText) { return !maskedText.contains('_') && ptbr::isValidDate(maskedText); }

bool holdsRealDate(MaskedBox* box)
{
    if (isRealDate(box->maskedText())) return true;
    box->setFocus();
    MsgBox(kValidDate, Buttons::Ok, Icon::Warning, QStringLiteral("Advertência"));
    return false;
}

namespace {
// What a day, month or year box holds when it holds none: nothing, its opening "0", the stored ".".
bool noDatePart(const QString& t) { return t.isEmpty() || t == QLatin1String("0") || t == ptbr::kEmptyText; }

std::optional<int> numberBetween(const QString& t, int from, int to)
{
    bool ok = false;
    const int n = t.toInt(&ok);
    // The first-character test refuses forms that toInt accepts, such as a leading sign as in
    // "+5"; t is never empty here, as callers skip empty parts.
    if (!ok || !t.front().isDigit() || n < from || n > to) return std::nullopt;
    return n;
}

// Upper case, without accents: "Março" and "MARCO" read as "MARCO".
QString withoutAccents(const QString& t)
{
    QString out;
    for (QChar c : t.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) out += c;
    return out.toUpper();
}

std::optional<int> monthIn(const QString& t)
{
    // A number from 1 to 12 is tried first; otherwise the Brazilian Portuguese month name is
    // matched without accents or case, so "marco" gives 3.
    if (const auto n = numberBetween(t, 1, 12)) return n;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int m = 1; m <= 12; ++m)
        if (withoutAccents(br.standaloneMonthName(m)) == withoutAccents(t)) return m;
    return std::nullopt;
}

std::optional<int> yearIn(const QString& t)
{
    // Only four or two characters can name a year, so "202" gives none.
    if (t.size() == 4) return numberBetween(t, 1, 9999);
    // Two digits: 00 to 29 are 20xx, 30 to 99 are 19xx.
    if (const auto n = t.size() == 2 ? numberBetween(t, 0, 99) : std::nullopt) return *n < 30 ? 2000 + *n : 1900 + *n;
    return std::nullopt;
}
} // namespace

int dayMonthYearFault(const QString& day, const QString& month, const QString& year)
{
    const QString d = day.trimmed(), m = month.trimmed(), y = year.trimmed();
    std::optional<int> nd, nm, ny;
    // Faults are numbered by box: 1 for the day, 2 for the month, 3 for the year and 0 for none;
    // an empty part is skipped.
    if (!noDatePart(d) && !(nd = numberBetween(d, 1, 31))) return 1;
    if (!noDatePart(m) && !(nm = monthIn(m))) return 2;
    if (!noDatePart(y) && !(ny = yearIn(y))) return 3;
    // Without its year, a 29th of February is a day of the calendar.
    if (nd && nm && !QDate(ny.value_or(2000), *nm, *nd).isValid()) return 1;
    return 0;
}

std::optional<BoxRefusal> dayMonthYearRefusal(QWidget* day, QWidget* month, QWidget* year)
{
    const int fault = dayMonthYearFault(boxText(day), boxText(month), boxText(year));
    if (fault == 0) return std::nullopt;
    return BoxRefusal{fault == 1   ? day
                      : fault == 2 ? month
                                   : year,
                      kValidDate, Icon::Warning, QStringLiteral("Advertência")};
}

bool holdsDayMonthYear(QWidget* day, QWidget* month, QWidget* year)
{
    return saidRefusal(dayMonthYearRefusal(day, month, year));
}

bool saidRefusal(const std::optional<BoxRefusal>& r)
{
    if (!r) return true;
    QWidget* w = r->box->window();
    // The window is raised only when the refusal asks for it and the window is already shown; a
    // hidden window is not brought up.
    if (r->raise && w->isVisible()) {
        w->raise();
        w->activateWindow();
    }
    r->box->setFocus();
    if (r->title.isEmpty()) MsgBox(r->text, Buttons::Ok, r->icon);
    else MsgBox(r->text, Buttons::Ok, r->icon, r->title);
    return false;
}

} // namespace orv
