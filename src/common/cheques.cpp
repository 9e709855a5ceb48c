/*
 * Checks, stores, numbers and lays out the cheques issued from receipts, vouchers and the payroll.
 * conferirCheque refuses a cheque without an amount or payee before anything else happens;
 * comPadroes fills empty boxes with the writer's defaults, and gravarCheque writes that result as
 * one CHEQUE row. Numbers come from the numcheque counter: tomarCheque inside a caller's
 * transaction, proximoCheque in a transaction of its own. linhasDoCheque builds the fixed-column
 * text that imprimirCheque sends raw to a printer share.
 */
#include "common/cheques.h"
#include "common/extenso.h"
#include "common/titulos.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include "platform/print/rawprinter.h"
#include "platform/ui/prompter.h"
#include "platform/ui/typedboxes.h"
#include <QDate>
#include <QLineEdit>
#include <QWidget>
#include <cmath>

namespace orv {
namespace {

QString ou(const QString& texto, const QString& padrao) { return texto.isEmpty() ? padrao : texto; }

// The first column of the 14-column print zone after the text written so far.
int proximaZona(int escritos) { return (escritos / 14 + 1) * 14; }

QString brancos(int n) { return QString(n, ' '); }

// Says why no cheque is made, with the focus on the box to mend.
std::nullopt_t recusar(QWidget* caixa, const QString& texto, bool advertencia)
{
    if (caixa) caixa->setFocus();
    if (advertencia) MsgBox(texto, Buttons::Ok, Icon::Warning, titulo::kAdvertencia);
    else MsgBox(texto);
    // Returning nullopt lets a caller of conferirCheque hand the refusal straight back as its
    // empty optional.
    return std::nullopt;
}

} // namespace

double lerValorDeCheque(const QString& texto, bool* ok)
{
    QString t = texto.trimmed();
    // Only one outer pair of parentheses is removed, so "(1.234,56)" is read as the amount
    // 1.234,56 and not taken as part of the number.
    if (t.startsWith('(') && t.endsWith(')')) t = t.mid(1, t.size() - 2);
    bool lido = false;
    // An empty text gives 0 with ok left false, so callers tell it apart from a typed zero.
    const double v = t.isEmpty() ? 0 : ptbr::parseAmount(t, &lido);
    if (ok) *ok = lido;
    return v;
}

QString valorDeCheque(const QString& texto)
{
    bool ok = false;
    const double v = lerValorDeCheque(texto, &ok);
    return ok ? "(" + ptbr::formatAmount(v) + ")" : QString();
}

std::optional<double> conferirCheque(const ParaCheque& c)
{
    const QString texto = c.valor.trimmed();
    std::optional<double> valor;
    // Parentheses are stripped only in the cheque form; elsewhere amountIn sees the text as typed.
    if (c.formaDeCheque && texto.startsWith('(') && texto.endsWith(')'))
        valor = amountIn(texto.mid(1, texto.size() - 2));
    else valor = amountIn(texto);
    // A typed text that is no amount is refused with a plain message; an empty box falls through
    // to the warning asking for the value.
    if (!texto.isEmpty() && !valor) return recusar(c.caixaDoValor, kOnlyNumbers, false);
    if (valor && *valor < 0) return recusar(c.caixaDoValor, kNoNegatives, false);
    // Below a centavo the cheque would be written 0,00.
    if (!valor || *valor < 0.005) return recusar(c.caixaDoValor, QStringLiteral("Informe o valor do cheque."), true);
    const QString favorecido = c.favorecido.trimmed();
    if (favorecido.isEmpty() || favorecido == ptbr::kEmptyText)
        return recusar(c.caixaDoFavorecido, QStringLiteral("Informe o favorecido do cheque."), true);
    // The words box is set only once the amount is accepted, so it never shows the words of a
    // refused value.
    if (c.caixaDoExtenso) c.caixaDoExtenso->setText(Extenso(*valor));
    return valor;
}

QString extensoDoCheque(const QString& valor)
{
    bool ok = false;
    const double v = lerValorDeCheque(valor, &ok);
    // The absolute value is used, so "-1.600,00" gives the same words as "1.600,00"; zero still
    // gives empty, as Extenso does.
    return ok ? Extenso(std::fabs(v)) : QString();
}

bool mesmoValorDeCheque(const QString& tela, const QString& gravado)
{
    bool okTela = false, okGravado = false;
    const double a = lerValorDeCheque(tela, &okTela);
    const double b = lerValorDeCheque(gravado, &okGravado);
    // Compared in whole centavos after rounding: "1600" and "-1.600,00" both become 160000; any
    // empty or unreadable side falls back to the trimmed texts.
    if (okTela && okGravado && !tela.trimmed().isEmpty() && !gravado.trimmed().isEmpty())
        return std::llround(std::fabs(a) * 100) == std::llround(std::fabs(b) * 100);
    return tela.trimmed() == gravado.trimmed();
}

Cheque comPadroes(Cheque c, FormaCheque forma)
{
    c.numero = ou(c.numero, "0");
    c.valor = ou(c.valor, "0,00");
    c.extenso = ptbr::orDot(c.extenso);
    c.nominal = ptbr::orDot(c.nominal);
    c.texto1 = ptbr::orDot(c.texto1);
    c.cidade = ptbr::orDot(c.cidade);
    // Only the panel and voucher forms get the date defaults; the payroll's date and date line are
    // kept as they stand.
    if (forma != FormaCheque::Folha) {
        c.vencimento = ou(c.vencimento, "00/00/0000");
        c.dataExtenso = ptbr::orDot(c.dataExtenso);
        // A voucher receipt "1" becomes "VALE 1".
        if (forma == FormaCheque::Vale) c.recibo = "VALE " + c.recibo.trimmed();
    } else {
        c.recibo = "FOLHA";
        c.usuario.clear();
    }
    return c;
}

void gravarCheque(const Cheque& cheque, FormaCheque forma)
{
    const Cheque c = comPadroes(cheque, forma);
    const QString numero = c.numero.toUpper();
    // Only a full DD/MM/YYYY text is a date here: "00/00/0000" and the untouched mask are not.
    const QDate data = QDate::fromString(c.vencimento.trimmed(), "dd/MM/yyyy");
    db::execute(DataFile::Main,
                "INSERT INTO CHEQUE (NCHEQUE, NCHEQUEnum, VENCIMENTO, Valor, Extenso, NOMECHEQUE, Text1, Text2, "
                "Text3, recibo, usuario) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {numero, numero,
                 data.isValid() ? QVariant(ptbr::toIso(data)) : QVariant(QMetaType::fromType<QString>()), c.valor,
                 c.extenso, c.nominal, c.texto1, c.cidade, c.dataExtenso, c.recibo,
                 forma == FormaCheque::Folha ? QVariant(QMetaType::fromType<QString>()) : QVariant(c.usuario)});
}

qint64 chequeSeguinte() { return db::nextNumber(DataFile::Main, "numcheque", "numcheque"); }

qint64 tomarCheque()
{
    const qint64 n = chequeSeguinte();
    // Only the row with the lowest rowid holds the counter; when the table has none, the insert
    // below creates it with the taken number.
    db::Query u(DataFile::Main, "UPDATE numcheque SET numcheque = ? WHERE rowid = (SELECT MIN(rowid) FROM numcheque)");
    u.bind(n).exec();
    if (u.rowsAffected() < 1) db::execute(DataFile::Main, "INSERT INTO numcheque (numcheque) VALUES (?)", {n});
    return n;
}

qint64 proximoCheque()
{
    // The read of the next number and its storing commit together, so two callers do not take the
    // same number.
    db::Transaction t(DataFile::Main);
    const qint64 n = tomarCheque();
    t.commit();
    return n;
}

QStringList linhasDoCheque(const Cheque& c, const LayoutCheque& layout)
{
    const QString vazia = brancos(40);
    QStringList l;
    if (layout.linhaInicial) l << vazia;
    // proximaZona(43) is (43 / 14 + 1) * 14 = 56 blanks before the amount.
    l << brancos(proximaZona(43)) + c.valor;
    l << vazia;
    l << brancos(12) + c.extenso;
    l << brancos(7) + c.texto1;
    l << vazia;
    l << brancos(7) + c.nominal;
    l << brancos(37) + c.cidade + brancos(2) + c.dataExtenso;
    l << vazia;
    // Two bytes of value 2 end the cheque body, before the closing blank lines.
    l << QString(2, QChar(2));
    for (int i = 0; i < layout.linhasFinais; ++i) l << vazia;
    return l;
}

void imprimirCheque(const QString& share, const Cheque& c, const LayoutCheque& layout)
{
    RawPrintJob job(share);
    for (const QString& linha : linhasDoCheque(c, layout)) job.line(linha);
    job.send();
}

} // namespace orv
