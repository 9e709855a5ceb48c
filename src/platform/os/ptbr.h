#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

// pt-BR forms of amounts and dates, whatever the machine's locale.
namespace orv::ptbr {

inline const QString kEmptyDate = QStringLiteral("__/__/____");
inline const QString kEmptyText = QStringLiteral(".");
inline const QString kEmptyCep = QStringLiteral("00000-000");

QString formatAmount(double value);                          // "###,##0.00": 1234.5 -> "1.234,50"
double parseAmount(const QString& text, bool* ok = nullptr); // "1.234,56", "1234,56", "R$ 10", "(150,00)" = -150
// Whether typing on could still make the text an amount: every start of one ("", "-", "1.", "1.234",
// "1.234,", "1.234,5") and every amount; never "abc" or "1,2,3".
bool isAmountPrefix(const QString& text);
QString formatDate(const QDate& d);   // "DD/MM/YYYY"
QDate parseDate(const QString& text); // d/m/yyyy or d/m/yy (00-29 -> 20xx); invalid if none
bool isValidDate(const QString& text);
QString formatDateTime(const QDateTime& dt); // "DD/MM/YYYY HH:MM:SS"
QString toIso(const QDate& d);
// A date column's text: its ISO form, or any form readStoredDate reads; invalid when it names no date.
QDate fromIso(const QString& iso);

// What a stored date text names, however older data keep it: a day, no date, or a text that is no date.
struct StoredDate {
    enum Kind { Day, None, Unreadable };
    Kind kind = None;
    QDate date; // valid for a Day
};
// The one reading of a stored date, for the box that shows it, the comparison that checks it and the change
// that writes it back. A Day: "DD/MM/YYYY", "D/M/YYYY", "DD/MM/YY" (00-29 are 20xx), "YYYY-MM-DD",
// "YYYY/MM/DD" ('/', '-' or '.' between the parts), eight digits, each with a time after it or not. Eight digits
// are YYYYMMDD when the first four are a year from 1000 to 2999 and the next four a month and a day of it
// ("20010304"), else DDMMYYYY ("10051970", "20122026"): the two never both fit a year after 1299. None: nothing,
// blanks, an empty mask ("__/__/____", "  /  /    "), the stand-ins "." and "0". Anything else is Unreadable:
// a date typed in part ("12/05/19__"), a day the calendar lacks ("31/02/2001"), a free text.
StoredDate readStoredDate(const QString& text);
// The day a stored date text names (readStoredDate); invalid when it names none.
QDate storedDate(const QString& text);
// Text as stored on insert: "." when empty.
QString orDot(const QString& text);
// A stored date that stands for no date: a date box left untouched ("__/__/____") or the day that
// stands for "not paid" (01/01/1000, also in ISO form). It is shown and printed as nothing.
bool isNoDate(const QString& text);
// What a masked box left empty gives: only its literals and a "_" in every position to fill
// ("__/__/____", "_____-___", "__/____"). It stands for no value and is printed as nothing.
bool isEmptyMask(const QString& text);

} // namespace orv::ptbr
