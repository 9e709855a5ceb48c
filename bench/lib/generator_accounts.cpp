/*
 * Fills pagar with `n` payables and receivables through accounts::incluirPagar, inside one Main
 * transaction. The accounts come from PlanoContas, so accounts() should run first; otherwise every
 * row falls on a single fallback account.
 */
#include "accounts/pagar.h"
#include "generator.h"
#include "platform/db/database.h"

namespace orv::bench {

void Generator::payables(int n)
{
    // Each entry is "CODTEXTO|Descricao", so that pick() returns one string and split('|')
    // recovers code and name at 167.
    QStringList contas;
    {
        db::Query q(DataFile::Main, "SELECT CODTEXTO, Descricao FROM PlanoContas");
        q.exec();
        while (q.next()) contas << q.value(0).toString() + "|" + q.value(1).toString();
    }
    // An empty chart still gives rows: all of them go on account 000101.
    if (contas.isEmpty()) contas << "000101|CONTA";
    const QStringList descricoes = {"ALUGUEL", "ENERGIA", "AGUA", "TELEFONE", "MATERIAL", "MANUTENÇÃO", "OFERTA"};
    const QDate inicio(2024, 1, 1);
    db::Transaction t(DataFile::Main);
    for (int i = 0; i < n; ++i) {
        // Only i = 9, 19, 29, ... are receipts, which is one row in ten.
        const bool entrada = i % 10 == 9;
        const QStringList conta = pick(contas).split('|');
        const int centavos = number(100, 500000);
        accounts::LinhaPagar l;
        l.vencimento = l.vencimentorel = inicio.addDays(number(0, 3 * 365));
        l.descricao = pick(descricoes) + " " + QString::number(i);
        l.credor = personName();
        l.doc = QString::number(i);
        // Both fields start with the amount. A receipt then moves it to valorentrada and clears
        // valorsaida.
        l.valor = l.valorsaida =
            entrada ? accounts::valorDeEntrada(centavos / 100.0) : accounts::valorDeSaida(centavos / 100.0);
        if (entrada) {
            l.valorentrada = l.valor;
            l.valorsaida.clear();
        }
        // One row in three is paid, and on its due date. Every other row carries kNaoPago as its
        // payment date.
        const bool pago = i % 3 == 0;
        l.pagamento = pago ? l.vencimento : accounts::kNaoPago;
        l.pago = pago ? 1 : 0;
        l.pagotexto = pago ? "Sim" : "Não";
        l.fone = phone();
        l.banco = l.campo11 = l.campo12 = ".";
        l.conta = conta.value(1);
        l.cod = conta.value(0).toLongLong();
        l.codtexto = conta.value(0);
        l.tipo = entrada ? "Entrada" : "Saida";
        l.tipoID = entrada ? 1 : 0;
        l.forma = "Dinheiro";
        l.formacod = l.formacodtexto = "1";
        l.usuario = "ANA";
        l.datahora = l.vencimento;
        l.codcredor = l.codcredortexto = QString::number(number(1, 150000));
        l.chequen = l.dtcheque = l.text2 = l.portador = l.dia = l.mes = l.ano = ".";
        l.valor2 = accounts::valorDeEntrada(centavos / 100.0);
        // The creditor code is zero-padded to eight digits after the "13" prefix, so code 4521
        // gives "1300004521".
        l.codcredorpg = "13" + l.codcredor.rightJustified(8, '0');
        l.origem = "PROGRAMACAO";
        l.indicador1 = l.indicador2 = "1";
        accounts::incluirPagar(l);
    }
    t.commit();
}

} // namespace orv::bench
