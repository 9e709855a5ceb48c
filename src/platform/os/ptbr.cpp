#include "platform/os/ptbr.h"
#include <QRegularExpression>
#include <cmath>

namespace orv::ptbr {

QString formatAmount(double value)
{
    const bool negative = value < 0;
    const qint64 cents = qRound64(std::fabs(value) * 100.0);
    QString whole = QString::number(cents / 100);
    for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, '.');
    const QString text = whole + ',' + QString::number(cents % 100).rightJustified(2, '0');
    return negative && cents != 0 ? "-" + text : text;
}

double parseAmount(const QString& input, bool* ok)
{
    // Compiled once: a pattern made per call costs more than the rest of the parse.
    static const QRegularExpression currency("^R\\$\\s*");
    QString t = input.trimmed();
    t.remove(currency);
    t.remove(' ');
    bool negative = false;
    if (t.startsWith('-')) {
        negative = true;
        t.remove(0, 1);
    }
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
    if (!good) return 0;
    return negative ? -v : v;
}

QString formatDate(const QDate& d) { return d.isValid() ? d.toString("dd/MM/yyyy") : QString(); }

QDate parseDate(const QString& text)
{
    static const QRegularExpression re("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})\\s*$");
    const auto m = re.match(text);
    if (!m.hasMatch()) return {};
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2) year += year < 30 ? 2000 : 1900;
    return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
}

bool isValidDate(const QString& text) { return parseDate(text).isValid(); }

QString formatDateTime(const QDateTime& dt) { return dt.toString("dd/MM/yyyy HH:mm:ss"); }
QString toIso(const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }
QDate fromIso(const QString& iso) { return QDate::fromString(iso.left(10), Qt::ISODate); }
QString orDot(const QString& text) { return text.isEmpty() ? kEmptyText : text; }

} // namespace orv::ptbr
