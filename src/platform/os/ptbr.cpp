/*
 * Formats and reads Brazilian money amounts and dates. parseAmount first tries storedAmount, a
 * hand-written check for the forms the program itself writes. When that fails, it falls back to
 * regular expressions that also accept R$, parentheses and a decimal point. isAmountPrefix accepts
 * text that may still become an amount while it is being typed. Dates are written as dd/MM/yyyy,
 * and readStoredDate accepts year-first, day-first and eight-digit forms, each with an optional
 * time of day.
 */
#include "platform/os/ptbr.h"
#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace orv::ptbr {

QString formatAmount(double value)
{
    const bool negative = value < 0;
    // Rounding to whole cents before splitting keeps the two parts consistent: 99.999 becomes
    // 10000 cents and prints as 100,00.
    const qint64 cents = qRound64(std::fabs(value) * 100.0);
    QString whole = QString::number(cents / 100);
    // Dots go in every three digits counted from the right: 1234567 becomes 1.234.567.
    for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, '.');
    const QString text = whole + ',' + QString::number(cents % 100).rightJustified(2, '0');
    // An amount that rounds to zero, such as -0.004, prints without a minus sign.
    return negative && cents != 0 ? "-" + text : text;
}

namespace {

// The stored forms ("1.234,56", "150,00", "10", "-3,5") checked without the general rules, which
// cost far more, and read as they read them; nullopt for anything else, which they decide.
std::optional<double> storedAmount(const QString& t)
{
    const auto digit = [&t](qsizetype k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
    const qsizetype n = t.size();
    const qsizetype start = !t.isEmpty() && t[0] == '-' ? 1 : 0;
    qsizetype i = start;
    while (digit(i)) ++i;
    const qsizetype lead = i - start;
    if (lead == 0) return std::nullopt;
    bool grouped = false;
    while (i < n && t[i] == '.') {
        // Groups are allowed only after one to three leading digits, and each group must have
        // exactly three digits: 1.234,5 passes and 12.34 does not.
        if (lead > 3 || !digit(i + 1) || !digit(i + 2) || !digit(i + 3)) return std::nullopt;
        i += 4;
        grouped = true;
    }
    if (i == n && grouped) return std::nullopt; // "1.234" alone: the general rules decide
    if (i < n) {
        if (t[i] != ',') return std::nullopt;
        // Any run of digits may follow the comma, including none, so "150," reads as 150.
        for (qsizetype k = i + 1; k < n; ++k)
            if (!digit(k)) return std::nullopt;
    }
    QString plain = t.mid(start);
    plain.remove('.');
    plain.replace(',', '.');
    if (plain.endsWith('.')) plain.chop(1);
    const double v = plain.toDouble();
    return start ? -v : v;
}

} // namespace

double parseAmount(const QString& input, bool* ok)
{
    if (const auto fast = storedAmount(input)) {
        if (ok) *ok = true;
        return *fast;
    }
    QString t = input.trimmed();
    static const QRegularExpression currency("^R\\$\\s*");
    t.remove(currency);
    // Spaces are removed everywhere, so "R$ 1 234,00" reads as 1234.
    t.remove(' ');
    bool negative = false;
    if (t.startsWith('-')) {
        negative = true;
        t.remove(0, 1);
    } else if (t.size() > 2 && t.startsWith('(') && t.endsWith(')')) {
        // The display form "#,##0.00;(#,##0.00)" writes a negative amount in parentheses.
        negative = true;
        t = t.mid(1, t.size() - 2);
    }
    // withComma takes comma decimals with or without dot groups. groupedNoComma reads 1.234 as
    // 1234. decimalPoint reads 12.5 and 1.23 as decimals.
    static const QRegularExpression withComma("^\\d{1,3}(\\.\\d{3})*(,\\d*)?$|^\\d+(,\\d*)?$");
    static const QRegularExpression groupedNoComma("^\\d{1,3}(\\.\\d{3})+$");
    static const QRegularExpression decimalPoint("^\\d*\\.\\d+$|^\\d+$");
    double v = 0;
    bool good = false;
    if (withComma.match(t).hasMatch()) {
        QString n = t;
        n.remove('.');
        n.replace(',', '.');
        if (n.endsWith('.')) n.chop(1);
        v = n.toDouble(&good);
    } else if (groupedNoComma.match(t).hasMatch()) {
        QString n = t;
        n.remove('.');
        v = n.toDouble(&good);
    } else if (decimalPoint.match(t).hasMatch()) {
        v = t.toDouble(&good);
    }
    if (ok) *ok = good;
    // On failure the result is 0, so callers must check ok to tell a real 0 from bad input.
    if (!good) return 0;
    return negative ? -v : v;
}

bool isAmountPrefix(const QString& text)
{
    bool ok = false;
    parseAmount(text, &ok);
    if (ok) return true;
    QString t = text.trimmed();
    // A lone R is accepted because it is the start of R$.
    if (t == "R") return true;
    static const QRegularExpression currency("^R\\$\\s*");
    t.remove(currency);
    t.remove(' ');
    if (t.startsWith('-')) t.remove(0, 1);
    // Thousands being grouped or the decimals begun; whole digits; a decimal point.
    static const QRegularExpression start("^(\\d{1,3}(\\.\\d{3})*(\\.\\d{0,2}|,\\d*)?|\\d+(,\\d*)?|\\d*\\.\\d*)?$");
    // Partly typed forms such as "1.2", "1.23" and "12," match, and so does an empty text.
    return start.match(t).hasMatch();
}

QString formatDate(const QDate& d) { return d.isValid() ? d.toString("dd/MM/yyyy") : QString(); }

namespace {
// Day, month and year as matched in that order; a two-digit year is this century's up to 29.
QDate dayMonthYear(const QRegularExpressionMatch& m)
{
    int year = m.captured(3).toInt();
    // Two-digit years are split at 30: 29 becomes 2029 and 30 becomes 1930.
    if (m.captured(3).size() == 2) year += year < 30 ? 2000 : 1900;
    // QDate is invalid for an impossible day such as 31/02/2024, so callers get an invalid date.
    return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
}
} // namespace

QDate parseDate(const QString& text)
{
    // The two separators may be /, . or - and need not match: 1.2-2024 reads as 1 February 2024.
    static const QRegularExpression re("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})\\s*$");
    const auto m = re.match(text);
    return m.hasMatch() ? dayMonthYear(m) : QDate();
}

bool isValidDate(const QString& text) { return parseDate(text).isValid(); }

QString formatDateTime(const QDateTime& dt) { return dt.toString("dd/MM/yyyy HH:mm:ss"); }
QString toIso(const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }
QDate fromIso(const QString& iso)
{
    const QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
    // A text that is not ISO, such as 05/03/2024, is still read through the stored-date forms.
    return d.isValid() ? d : storedDate(iso);
}

StoredDate readStoredDate(const QString& text)
{
    const QString t = text.trimmed();
    static const QRegularExpression nothing(QStringLiteral("^[_/.: -]*$"));
    // "0", an empty text and mask leftovers such as __/__/____ give a default StoredDate rather
    // than Unreadable.
    if (t == QLatin1String("0") || nothing.match(t).hasMatch()) return {};
    // Each form, with a time of day after it or not ("10:30", "00:00:00.000", "00:00:00+00").
    static const QString time =
        QStringLiteral("(?:[ T]+\\d{1,2}:\\d{2}(?::\\d{2})?(?:[.,]\\d+)?\\s*(?:Z|[+-]\\d{2}(?::?\\d{2})?)?)?$");
    static const QRegularExpression yearFirst("^(\\d{4})[/.-](\\d{1,2})[/.-](\\d{1,2})" + time);
    static const QRegularExpression dayFirst("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})" + time);
    static const QRegularExpression eightDigits("^(\\d{8})" + time);
    QDate d;
    if (const auto m = yearFirst.match(t); m.hasMatch()) {
        d = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    } else if (const auto m = dayFirst.match(t); m.hasMatch()) {
        d = dayMonthYear(m);
    } else if (const auto m = eightDigits.match(t); m.hasMatch()) {
        const QString n = m.captured(1);
        const int year = n.left(4).toInt();
        const QDate yearMonthDay(year, n.mid(4, 2).toInt(), n.mid(6, 2).toInt());
        // Eight digits read as yyyyMMdd when the year is 1000 to 2999 and the date is valid, and
        // as ddMMyyyy otherwise. 15032024 gives year 1503 and month 20, which is invalid, so it
        // falls back to 15 March 2024.
        d = year >= 1000 && year <= 2999 && yearMonthDay.isValid()
                ? yearMonthDay
                : QDate(n.mid(4, 4).toInt(), n.mid(2, 2).toInt(), n.left(2).toInt());
    }
    if (!d.isValid()) return {StoredDate::Unreadable, {}};
    return {StoredDate::Day, d};
}

QDate storedDate(const QString& text) { return readStoredDate(text).date; }

bool isNoDate(const QString& text)
{
    // Besides kEmptyDate, 01/01/1000 in both its display and ISO forms counts as no date.
    return text == kEmptyDate || text == QLatin1String("01/01/1000") || text == QLatin1String("1000-01-01");
}

bool isEmptyMask(const QString& text)
{
    // A text with no underscore is never an empty mask, so an empty text is not one either.
    if (!text.contains(QLatin1Char('_'))) return false;
    for (QChar c : text)
        if (c != QLatin1Char('_') && !QStringLiteral("/-.:() ").contains(c)) return false;
    return true;
}

QString orDot(const QString& text) { return text.isEmpty() ? kEmptyText : text; }

} // namespace orv::ptbr
