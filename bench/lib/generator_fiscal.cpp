/*
 * Writes cash-book lines into caixa through a RowBatch, bank statement lines into conciliacao, and
 * payroll cards into folha, all in one Main transaction. The account codes come from PlanoContas,
 * with 010101 as the fallback when the chart is empty.
 */
#include "generator.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"

namespace orv::bench {

void Generator::fiscal(int lines, int entities, int statementLines, int cards)
{
    const QStringList historicos = {"DIZIMO", "OFERTA", "ALUGUEL", "LUZ", "AGUA", "MATERIAL", "MISSOES", "SALARIO"};
    const QStringList bancos = {"Bradesco",        "HSBC",     "Nossa Caixa", "Caixa Econômica Federal", "Banespa",
                                "Banco do Brasil", "Unibanco", "Itaú"};
    QStringList contas;
    {
        db::Query q(DataFile::Main, "SELECT CODTEXTO FROM PlanoContas");
        q.exec();
        while (q.next()) contas << q.value(0).toString();
    }
    if (contas.isEmpty()) contas << "010101";
    const QDate inicio(2020, 1, 1);
    db::Transaction t(DataFile::Main);
    // The row has 15 placeholders. Each pass of the loop pushes exactly 15 values in column order
    // (4 at 417, 2 at 418, 4 at 420 and 5 at 421).
    RowBatch c(DataFile::Main,
               "INSERT INTO caixa (data, data2, conta, historico, entrada, saida, descricao2, codcong, "
               "codcongtxt, congregacao, usuario, LABEL10, contanum, codent, codenttxt)",
               "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < lines; ++i) {
        const QString data = ptbr::toIso(inicio.addDays(number(0, 5 * 365)));
        // Accounts are taken in turn rather than at random.
        const QString conta = contas[i % contas.size()];
        // Two rows in three are entries. The opposite column of each row holds "0,00".
        const bool entrada = i % 3 != 0;
        const int cong = number(1, 300);
        // The entity cycles through 1 to `entities`, so `entities` must be positive.
        const int ent = 1 + i % entities;
        c << data << data << conta << pick(historicos) + " " + QString::number(i);
        c << (entrada ? ptbrAmount(number(100, 900000)) : "0,00")
          << (entrada ? "0,00" : ptbrAmount(number(100, 900000)));
        c << "CONTA " + conta << cong << QString::number(cong) << "CONGREGACAO " + QString::number(cong);
        c << "ANA" << personName() << conta.toLongLong() << ent << QString::number(ent);
    }
    // Rows still held in the batch are written here, before the commit at 446.
    c.finish();
    // Prepared once, then bound and run for each line.
    db::Query x(DataFile::Main, "INSERT INTO conciliacao (data, historico, doc, valor) VALUES (?, ?, ?, ?)");
    for (int i = 0; i < statementLines; ++i)
        x.bind(date(2020, 2024))
            .bind(pick(historicos))
            .bind(QString::number(i))
            .bind(ptbrAmount(number(1, 900000)))
            .exec();
    // The agency, account, description, transport, voucher and advance columns are constants in
    // the SQL. The 10 placeholders are bound at 438 to 443.
    db::Query f(DataFile::Main,
                "INSERT INTO folha (CODFOLHA, CODFOLHANUM, nome, folha, CODFOLHA2, banco, AGENCIA, conta, "
                "contacontabil, contacontabildesc, SUBSIDIO, CONDUCAO, VALE, DIZIMO, Adiantamento, Total) "
                "VALUES (?, ?, ?, ?, ?, ?, '0001', '1234-5', ?, 'SALARIOS', ?, '50,00', '20,00', ?, "
                "'0,00', ?)");
    for (int i = 1; i <= cards; ++i) {
        // The tithe is a tenth of the subsidy in whole cents, and Total is the subsidy minus the
        // tithe. For example, 123457 gives a tithe of 12345 and a Total of "1.111,12".
        const int sub = number(50000, 400000);
        f.bind(QString::number(i)).bind(i).bind(personName() + " " + QString::number(i));
        // Odd cards go to DIRETORIA with code 1 and even cards to FUNCIONARIOS with code 2.
        f.bind(i % 2 ? "DIRETORIA" : "FUNCIONARIOS").bind(i % 2 ? "1" : "2").bind(bancos[i % bancos.size()]);
        f.bind(contas[i % contas.size()])
            .bind(ptbrAmount(sub))
            .bind(ptbrAmount(sub / 10))
            .bind(ptbrAmount(sub - sub / 10))
            .exec();
    }
    t.commit();
}

} // namespace orv::bench
