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
    if (!ok || text.trimmed().isEmpty() || !std::isfinite(v) || std::fabs(v) >= 1e15) return std::nullopt;
    return v;
}

QString amountRefusal(const QString& text, bool noNegatives)
{
    if (text.trimmed().isEmpty()) return {};
    const auto v = amountIn(text);
    if (!v) return kOnlyNumbers;
    return noNegatives && *v < 0 ? kNoNegatives : QString();
}

namespace {
bool refuse(QLineEdit* box, const QString& refusal)
{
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
    if (const auto n = numberBetween(t, 1, 12)) return n;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int m = 1; m <= 12; ++m)
        if (withoutAccents(br.standaloneMonthName(m)) == withoutAccents(t)) return m;
    return std::nullopt;
}

std::optional<int> yearIn(const QString& t)
{
    if (t.size() == 4) return numberBetween(t, 1, 9999);
    // Two digits: 00 to 29 are 20xx, 30 to 99 are 19xx.
    if (const auto n = t.size() == 2 ? numberBetween(t, 0, 99) : std::nullopt) return *n < 30 ? 2000 + *n : 1900 + *n;
    return std::nullopt;
}
} // namespace

bool holdsDayMonthYear(QComboBox* day, QComboBox* month, QComboBox* year)
{
    const QString d = day->currentText().trimmed(), m = month->currentText().trimmed(),
                  y = year->currentText().trimmed();
    std::optional<int> nd, nm, ny;
    QComboBox* refused = nullptr;
    if (!noDatePart(d) && !(nd = numberBetween(d, 1, 31))) refused = day;
    else if (!noDatePart(m) && !(nm = monthIn(m))) refused = month;
    else if (!noDatePart(y) && !(ny = yearIn(y))) refused = year;
    // Without its year, a 29th of February is a day of the calendar.
    else if (nd && nm && !QDate(ny.value_or(2000), *nm, *nd).isValid()) refused = day;
    if (!refused) return true;
    MsgBox(kValidDate, Buttons::Ok, Icon::Warning, QStringLiteral("Advertência"));
    refused->setFocus();
    return false;
}

} // namespace orv
