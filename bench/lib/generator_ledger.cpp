/*
 * Writes `n` monthly congregation reports into Lanc and mirrors each one as a paid receipt in
 * pagar, all in one Main transaction. Congregations are read from congregacao, with a single SEDE
 * as the fallback. Reports are numbered on from the next free NumLanc.
 */
#include "accounts/lanc.h"
#include "accounts/pagar.h"
#include "generator.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"

namespace orv::bench {

void Generator::ledger(int n)
{
    // One congregacao row: COD as a number and the other columns as text.
    struct Cong {
        qint64 cod;
        QString cod2, nome, setor, setornome;
    };
    QList<Cong> congs;
    {
        db::Query q(DataFile::Main, "SELECT COD, cod2, congregacao, setor, SETORNOME FROM congregacao");
        q.exec();
        while (q.next())
            congs.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                          q.value(4).toString()});
    }
    if (congs.isEmpty()) congs.append({1, "1", "SEDE", "1", "SEDE"});
    const QDate inicio(2023, 1, 1);
    db::Transaction t(DataFile::Main);
    // The statement is prepared once, and its 34 placeholders are bound in column order at 491 to
    // 524.
    db::Query q(DataFile::Main,
                "INSERT INTO Lanc (NumLanc, codcon, codcontxt, cong, datalanc, referente, ano, entrada, saida, retiro, "
                "apropriacao, sede, saldo, setor, SETORNOME, usuario, FORMA, formacod, banco, chequen, portador, "
                "dtcheque, din, cheque, pre, vales, dep, conta, contacod, nomeconta, desc1, desc2, media, REFERENTE2) "
                "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    const qint64 first = db::nextNumber(DataFile::Main, "Lanc", "NumLanc");
    for (int i = 0; i < n; ++i) {
        const Cong& c = congs[i % congs.size()];
        // Each congregation's reports month after month, entered early in the next month.
        const QDate mes = inicio.addMonths(i / int(congs.size()));
        const QDate data = mes.addMonths(1).addDays(number(0, 20));
        // Income falls between 100,00 and 20.000,00, and expense between 10% and 90% of it. Retiro
        // is 5% and apropriacao 10%. For example, 1000 income with 400 expense gives a balance of
        // 1000 − 400 − 50 − 100 = 450. At 90% expense the balance goes negative (−50).
        const double entrada = number(10000, 2000000) / 100.0, saida = entrada * number(10, 90) / 100.0;
        const double retiro = entrada * 0.05, apropriacao = entrada * 0.1,
                     saldo = entrada - saida - retiro - apropriacao;
        const QString referente = mes.toString("MM/yyyy");
        q.bind(first + i)
            .bind(c.cod2)
            .bind(c.cod2)
            .bind(c.nome)
            .bind(ptbr::toIso(data))
            .bind(referente)
            .bind(mes.toString("yyyy"))
            .bind(accounts::valorDoLanc(entrada))
            .bind(accounts::valorDoLanc(saida))
            .bind(accounts::valorDoLanc(retiro))
            .bind(accounts::valorDoLanc(apropriacao))
            .bind("0,00")
            .bind(accounts::valorDoLanc(saldo))
            .bind(c.setor)
            .bind(c.setornome)
            .bind("ANA")
            .bind("Dinheiro")
            .bind("1")
            .bind(".")
            .bind(".")
            .bind(".")
            .bind(ptbr::kEmptyDate)
            .bind(accounts::valorDoLanc(saldo))
            .bind("0,00")
            .bind("0,00")
            .bind("0,00")
            .bind("0,00")
            .bind("010201")
            .bind("010201")
            .bind("ENTRADAS DE RELATORIOS DE CONGREGAÇÕES")
            .bind(".")
            .bind(".")
            .bind(ptbr::formatAmount(saldo / entrada * 100))
            .bind(c.cod2 + referente)
            .exec();
        accounts::LinhaPagar p;
        // The mirror is due and paid on the report's date.
        p.vencimento = p.pagamento = p.vencimentorel = p.datahora = data;
        p.descricao = "Lançamentos";
        p.credor = c.nome;
        // The document and creditor code are the congregation's COD, not the report number.
        p.doc = p.codcredor = p.codcredortexto = QString::number(c.cod);
        // The mirror's amount is formatted with ptbr::formatAmount, while Lanc's amounts use
        // valorDoLanc.
        p.valor = p.valorentrada = ptbr::formatAmount(saldo);
        p.pago = 1;
        p.pagotexto = "Sim";
        p.fone = p.banco = p.campo11 = p.campo12 = p.forma = p.chequen = p.text2 = p.portador = ".";
        p.conta = "ENTRADAS DE RELATORIOS DE CONGREGAÇÕES";
        // The numeric form of the account code "010201".
        p.cod = 10201;
        p.codtexto = "010201";
        p.tipo = "Entrada";
        p.tipoID = 1;
        p.formacod = p.formacodtexto = "0";
        p.usuario = "ANA";
        p.dtcheque = ptbr::kEmptyDate;
        p.codcredorpg = accounts::codigoPgCongregacao(c.cod2);
        accounts::incluirPagar(p);
    }
    t.commit();
}

} // namespace orv::bench
