#include "platform/ui/asstored.h"
#include "platform/os/ptbr.h"
#include "platform/ui/typedboxes.h"
#include <QRegularExpression>
#include <QtMath>

namespace orv {

namespace {
// The text as the comparison reads it; empty for what reads as nothing.
QString read(const QString& text, Reading reading)
{
    QString t = text.trimmed();
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (t == ptbr::kEmptyText) return {};
    if (reading != Reading::Text && t == QLatin1String("0")) return {};
    // A sum of nothing, however written ("0,00"), is no sum.
    if (reading == Reading::Amount)
        if (const auto v = amountIn(t); v && qRound64(*v * 100) == 0) return {};
    // A mask with nothing typed in it: only its places and separators.
    if (t.contains('_')) {
        QString typed = t;
        typed.remove(QRegularExpression(QStringLiteral("[_/.:() -]")));
        if (typed.isEmpty()) return {};
    }
    return t;
}

QString said(const QString& text, Reading reading)
{
    const QString t = read(text, reading);
    if (t.isEmpty()) return QStringLiteral("em branco");
    if (reading == Reading::Amount)
        if (const auto v = amountIn(t)) return ptbr::formatAmount(*v);
    return t;
}
} // namespace

bool readAlike(const QString& shown, const QString& stored, Reading reading)
{
    const QString a = read(shown, reading), b = read(stored, reading);
    if (reading == Reading::Amount && !a.isEmpty() && !b.isEmpty())
        if (const auto x = amountIn(a), y = amountIn(b); x && y) return qRound64(*x * 100) == qRound64(*y * 100);
    return a == b;
}

QString differenceSaid(const QString& caption, const QString& shown, const QString& stored, Reading reading)
{
    if (readAlike(shown, stored, reading)) return {};
    return caption + " " + said(shown, reading) + " (gravado: " + said(stored, reading) + ")";
}

QString notAsStored(const StoredRecord& record, const QStringList& differences, const QString& changeRefusal)
{
    const QString gravado = record.feminine ? QStringLiteral("a gravada") : QStringLiteral("o gravado");
    QString nome = record.name;
    if (!nome.isEmpty()) nome[0] = nome[0].toUpper();
    QString texto = nome + " na tela não é " + gravado + ": " + differences.join("; ") + ".";
    // What "Alterar" would refuse comes first, so that the advice works at once.
    if (const QString antes = changeRefusal.trimmed(); !antes.isEmpty())
        texto += " " + antes + (antes.endsWith('.') ? "" : ".") + " Depois clique";
    else texto += " Clique";
    return texto + " em " + record.changeCommand + " para " + (record.feminine ? "gravá-la" : "gravá-lo") +
           " antes de imprimir, ou " + record.reshow + " para imprimir " + gravado + ".";
}

} // namespace orv
