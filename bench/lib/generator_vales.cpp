/*
 * Generates vouchers and accounting entries in the main file, each method under one transaction.
 * vouchers() numbers on from the largest Sistema and writes pending outgoing vouchers with a
 * random due date. accountingEntries() writes a chart of accounts, then the same number of
 * balanced entries into caixacont and into caixacont2, each entry pointing at two accounts of that
 * chart.
 */
#include "accounts/contabil.h"
#include "generator.h"
#include "income/vales.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"

namespace orv::bench {

void Generator::vouchers(int n)
{
    const QDate inicio(2024, 1, 1);
    db::Transaction t(DataFile::Main);
    // Numbering reads the table kTabelaVales names, while the insert writes RecibosVale, so both
    // must name the same table.
    const qint64 primeiro = db::nextNumber(DataFile::Main, income::kTabelaVales, "Sistema");
    for (int i = 0; i < n; ++i) {
        const qint64 numero = primeiro + i;
        // A day up to 1095 days after 2024-01-01, used as the same text for all three due-date
        // columns.
        const QString data = ptbr::formatDate(inicio.addDays(number(0, 3 * 365)));
        db::execute(DataFile::Main,
                    "INSERT INTO RecibosVale (Sistema, Ficha, nome, cic, rg, dia, mes, ano, Text1, referente, tipo, "
                    "TIPOID, tipoidtexto, COD, CODTEXTO, descricao2, VENCIMENTO, vencimentodt, vencimentotexto, "
                    "ficha2, fone, codcredorpg, conta) VALUES (?, ?, ?, ?, '.', '0', '.', '0', ?, ?, 'Saida', '0', "
                    "'0', '021228', '021228', 'Vales Pendentes', ?, ?, ?, '.', ?, '', '.')",
                    {numero, QString::number(numero), personName(), cpf(), ptbrAmount(number(500, 200000)),
                     "VALE " + QString::number(numero), data, data, data, phone()});
    }
    t.commit();
}

void Generator::accountingEntries(int each, int accounts)
{
    db::Transaction t(DataFile::Main);
    // Account i gets reduced code 1.i, number 1000 + i and family i % 10. The entries below
    // rebuild these from the drawn account index.
    for (int i = 1; i <= accounts; ++i)
        db::execute(
            DataFile::Main,
            "INSERT INTO planocontascontabil (cred, Descricao, conta, familia, codfamilia) VALUES (?, ?, ?, ?, ?)",
            {QString("1.%1").arg(i), QString("CONTA CONTABIL %1").arg(i), QString::number(1000 + i),
             QString("FAMILIA %1").arg(i % 10), QString::number(i % 10)});
    const QDate inicio(2024, 1, 1);
    for (const char* tabela : {"caixacont", "caixacont2"}) {
        // Each table numbers on from its own largest codnum.
        const qint64 primeiro = db::nextNumber(DataFile::Main, tabela, "codnum");
        for (int i = 0; i < each; ++i) {
            const qint64 numero = primeiro + i;
            const QDate dia = inicio.addDays(number(0, 3 * 365));
            // Debit and credit are drawn independently and may be the same account. For example,
            // debit 23 gives number 1023, FAMILIA 3 and reduced code 1.23.
            const int debito = number(1, accounts), credito = number(1, accounts);
            // The same amount goes out negative on the debit side and positive on the credit side,
            // so every entry balances.
            const int centavos = number(100, 500000);
            db::execute(
                DataFile::Main,
                QString("INSERT INTO %1 (COD, codnum, data, datarel, contadebito, contadebitonum, "
                        "contadebitodesc, valordebito, contacredito, contacreditonum, contacreditodesc, "
                        "valorcredito, Historico, usuario, codusuario, datausuario, codfamiliadebito, "
                        "familiadebito, codfamiliacredito, familiacredito, contadebitored, contacreditored) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'TESOUREIRO', '1', ?, ?, ?, ?, ?, ?, ?)")
                    .arg(tabela),
                {accounts::codigoLancamentoContabil(numero),
                 numero,
                 ptbr::toIso(dia),
                 ptbr::formatDate(dia),
                 QString::number(1000 + debito),
                 QString::number(1000 + debito),
                 QString("CONTA CONTABIL %1").arg(debito),
                 "-" + ptbrAmount(centavos),
                 QString::number(1000 + credito),
                 QString::number(1000 + credito),
                 QString("CONTA CONTABIL %1").arg(credito),
                 ptbrAmount(centavos),
                 "LANCAMENTO " + QString::number(numero),
                 ptbr::toIso(dia) + " 10:00:00",
                 QString::number(debito % 10),
                 QString("FAMILIA %1").arg(debito % 10),
                 QString::number(credito % 10),
                 QString("FAMILIA %1").arg(credito % 10),
                 QString("1.%1").arg(debito),
                 QString("1.%1").arg(credito)});
        }
    }
    t.commit();
}

} // namespace orv::bench
