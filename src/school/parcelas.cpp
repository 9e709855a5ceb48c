/*
 * Splits a registration's balance into monthly receivables and keeps them in step with the desk.
 * valoresDasParcelas splits the balance into whole cents, and vencimentoDaParcela spaces the due
 * dates a month apart. LancaParcelas combines both into pagar rows, keyed by credorDaInscricao and
 * the "zeb_account" setting. refazerParcelas compares the stored rows with the posted ones and
 * replaces them only when they still match. parcelasLancadas reads those same rows back for
 * display.
 */
#include "school/parcelas.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include "platform/os/settings.h"
#include <cmath>

namespace orv::escola {

int Verifica_dia(int dia, int mes)
{
    static const int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Only the 31st is moved; months outside 1–12 and every other day pass through unchanged.
    return dia == 31 && mes >= 1 && mes <= 12 ? kDias[mes - 1] : dia;
}

QDate vencimentoDaParcela(const QDate& primeiro, int k)
{
    // The months are counted from January of the first year, so the carry into later years falls
    // out of the division. From 15/11/2023 with k = 3, meses = 10 + 2 = 12, which gives ano 2024
    // and mes 1.
    const int meses = primeiro.month() - 1 + (k - 1);
    const int ano = primeiro.year() + meses / 12;
    const int mes = meses % 12 + 1;
    // The month's real length also caps the day: from 30/01/2023 with k = 2, Verifica_dia gives
    // 30, February 2023 has 28 days, and the due date is 28/02/2023.
    const int dia = qMin(Verifica_dia(primeiro.day(), mes), QDate(ano, mes, 1).daysInMonth());
    return QDate(ano, mes, dia);
}

QList<double> valoresDasParcelas(double saldo, int n)
{
    QList<double> l;
    if (n < 1) return l;
    const qint64 centavos = std::llround(saldo * 100);
    // The share is rounded to the nearest cent, so the last instalment can be the smaller one:
    // 2,00 in 3 gives 67, 67 and then 200 − 134 = 66 cents.
    qint64 cada = std::llround(double(centavos) / n);
    // Rounded up, the shares of a small balance in many instalments would leave the last one
    // below zero: then each takes the whole cents it can.
    if (centavos >= 0 && cada * (n - 1) > centavos) cada = centavos / n;
    // From 0,05 in 10, the rounded share of 1 cent would need 9 cents for the first nine. The
    // share drops to 5 / 10 = 0, so nine are 0,00 and the last is 0,05.
    for (int k = 1; k < n; ++k) l << cada / 100.0;
    l << (centavos - cada * (n - 1)) / 100.0;
    return l;
}

QList<accounts::LinhaPagar> LancaParcelas(const TermosDasParcelas& t, qint64 numero)
{
    const Settings& s = Settings::instance();
    const QString conta = s.value("zeb_account");
    const QString numeroTexto = QString::number(numero);
    // Nothing owed, nothing to receive: a registration paid in full posts no instalment.
    if (std::llround(t.saldo * 100) <= 0) return {};
    // A count below 1 gives an empty list, so no line is posted.
    const QList<double> valores = valoresDasParcelas(t.saldo, t.contagem);
    QList<accounts::LinhaPagar> linhas;
    for (int k = 1; k <= valores.size(); ++k) {
        // Two digits with a leading zero: the 3rd instalment is "03", used for both its
        // description and its doc.
        const QString ordem = QString("%1").arg(k, 2, 10, QChar('0'));
        const QString valor = accounts::valorDeEntrada(valores[k - 1]);
        accounts::LinhaPagar p;
        p.vencimento = p.vencimentorel = vencimentoDaParcela(t.primeiroVencimento, k);
        p.descricao = ordem + " Parcela";
        p.credor = t.nome;
        p.doc = ordem;
        p.valor = p.valorentrada = valor;
        p.pagamento = accounts::kNaoPago;
        p.pago = 0;
        p.fone = t.fone;
        p.pagotexto = "Não";
        p.banco = p.campo11 = p.campo12 = ".";
        p.conta = s.value("zeb_account_name");
        // The account setting is stored both as a number and as text; codtexto is what
        // refazerParcelas and parcelasLancadas filter on.
        p.cod = conta.toLongLong();
        p.codtexto = conta;
        p.tipo = "Entrada";
        p.tipoID = 1;
        p.campo18 = "0";
        p.forma = t.forma;
        p.formacod = p.formacodtexto = "100";
        p.usuario = s.value("zeb_stamp");
        p.datahora = t.dataDaInscricao;
        p.codcredor = p.codcredortexto = numeroTexto;
        p.chequen = ".";
        p.dtcheque = "__/__/____";
        p.text2 = p.portador = p.valor2 = ".";
        p.valorsaida = "0,00";
        p.codcredorpg = credorDaInscricao(numero);
        linhas << p;
    }
    return linhas;
}

namespace {
// The fields of an instalment that follow from the registration (its number, due date, amount, payer, phone and
// payment form) and whether it was received, as one text.
const char* const kCamposDaParcela = "descricao, vencimento, valor, credor, fone, forma, pago";
QStringList comoLancadas(const QList<accounts::LinhaPagar>& parcelas)
{
    QStringList l;
    for (const accounts::LinhaPagar& p : parcelas)
        l << QStringList{p.descricao, ptbr::toIso(p.vencimento),          p.valor, p.credor, p.fone,
                         p.forma,     QString::number(p.pago.value_or(0))}
                 .join('|');
    // Sorted so that the comparison ignores the order in which rows were posted or stored.
    l.sort();
    return l;
}
} // namespace

bool refazerParcelas(qint64 numero, const QList<accounts::LinhaPagar>& lancadas,
                     const QList<accounts::LinhaPagar>& novas)
{
    const QString credor = credorDaInscricao(numero);
    db::holdRows(DataFile::Main, "pagar", "codcredorpg", credor);
    db::Query q(DataFile::Main,
                QString("SELECT rowid, %1 FROM pagar WHERE codcredorpg = ? AND codtexto = ?").arg(kCamposDaParcela));
    q.bind(credor).bind(Settings::instance().value("zeb_account")).exec();
    QVariantList linhas;
    QStringList gravadas;
    while (q.next()) {
        linhas << q.value(0);
        QStringList campos;
        // Column 7 is pago, read as a number so that it matches the QString::number form that
        // comoLancadas gives it.
        for (int i = 1; i <= 7; ++i)
            campos << (i == 7 ? QString::number(q.value(i).toLongLong()) : q.value(i).toString());
        gravadas << campos.join('|');
    }
    gravadas.sort();
    // Any received, edited, removed or extra row makes the lists differ, and then nothing is
    // deleted or posted.
    if (gravadas != comoLancadas(lancadas)) return false;
    if (comoLancadas(novas) == gravadas) return true;
    // The old rows are removed by rowid before the new ones are inserted, so the payee ends with
    // exactly the rows of novas.
    for (const QVariant& l : linhas) db::execute(DataFile::Main, "DELETE FROM pagar WHERE rowid = ?", {l});
    for (const accounts::LinhaPagar& p : novas) accounts::incluirPagar(p);
    return true;
}

QString credorDaInscricao(qint64 numero) { return "15" + QString("%1").arg(numero, 8, 10, QChar('0')); }

QList<ParcelaLancada> parcelasLancadas(qint64 numero)
{
    db::Query q(DataFile::Main, "SELECT descricao, vencimento, valor, pago, pagamento FROM pagar WHERE codcredorpg = ? "
                                "AND codtexto = ? ORDER BY vencimento, rowid");
    q.bind(credorDaInscricao(numero)).bind(Settings::instance().value("zeb_account")).exec();
    QList<ParcelaLancada> l;
    while (q.next()) {
        const bool recebida = q.value(3).toLongLong() == 1;
        const QDate dia = ptbr::fromIso(q.value(4).toString());
        l.append({q.value(0).toString(), ptbr::fromIso(q.value(1).toString()), q.value(2).toString(), recebida,
                  recebida && dia != accounts::kNaoPago ? dia : QDate()});
    }
    return l;
}

} // namespace orv::escola
