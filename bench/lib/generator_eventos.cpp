/*
 * First writes products 1 to `products` into produto, each with a stock of 1,000,000. Then it
 * writes exactly `rows` lines into itens2, grouped into receipts of one to five lines that are
 * numbered on from the table's largest. Everything happens in one Main transaction.
 */
#include "generator.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"

namespace orv::bench {

void Generator::eventReceipts(int products, int rows)
{
    db::Transaction t(DataFile::Main);
    for (int p = 1; p <= products; ++p)
        db::execute(DataFile::Main,
                    "INSERT INTO produto (produtoID, nome, preco, estoque, custo, descricao) VALUES (?, ?, ?, ?, ?, ?)",
                    {p, "Produto " + QString::number(p), ptbrAmount(number(500, 20000)), 1000000, "1,00", "."});
    // On an empty itens2, MAX yields NULL and toLongLong gives 0, so the first receipt is 1.
    const qint64 inicio = db::scalar(DataFile::Main, "SELECT MAX(orcamento) FROM itens2").toLongLong();
    const QDate dia(2024, 1, 1);
    int escritas = 0;
    for (qint64 recibo = inicio + 1; escritas < rows; ++recibo) {
        const QString nome = personName(), cidade = city(), data = ptbr::toIso(dia.addDays(number(0, 3 * 365)));
        // The last receipt is cut to what remains. For example, with rows = 7 and a first receipt
        // of 5 lines, the second gets at most 2 lines.
        const int linhas = qMin(number(1, 5), rows - escritas);
        for (int l = 0; l < linhas; ++l, ++escritas) {
            // Each line's total is the quantity times the unit price. For example, 3 × 12,50 gives
            // 37,50.
            const int qtde = number(1, 4);
            const int centavos = number(500, 20000);
            db::execute(DataFile::Main,
                        "INSERT INTO itens2 (norcamento, orcamento, cliente, produtoid, data, qtde, descricaoitem, "
                        "valortotal, preco, registro, cidade, Descricao) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '.')",
                        {QString::number(recibo), recibo, nome, QString::number(number(1, products)), data,
                         QString::number(qtde), "Produto", ptbrAmount(qtde * centavos), ptbrAmount(centavos), "Membro",
                         cidade});
        }
    }
    t.commit();
}

} // namespace orv::bench
