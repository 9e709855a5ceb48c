// The event receipts desk and its slips over 400 products and 100,000 receipt lines: opening the
// desk, the name list, a product choice, an added line and a five-line save; the slip window's
// number list and a five-line slip written to a capturing output; each beside the bare SQLite
// statements it runs.
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "platform/os/ptbr.h"
#include "platform/print/rawprinter.h"
#include "platform/ui/lookuplist.h"
#include "school/frmcupom2.h"
#include "school/mesadelinhas.h"
#include "school/talao.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QPushButton>

using namespace orv;
using namespace orv::bench;

namespace {
// Shows the desk without blocking and returns the registry's instance of it.
FrmCupom2* abrirMesa()
{
    ScreenRegistry::instance().show("frmcupom2", ShowMode::Modeless);
    return ScreenRegistry::instance().get<FrmCupom2>("frmcupom2");
}
// Fills a line as a user would: description "Produto N", quantity 2 and price 10,00 with a decimal
// comma. It then presses the add button.
void adicionar(FrmCupom2* t, int produto)
{
    t->mesa->txtdescricao->setEditText("Produto " + QString::number(produto));
    t->mesa->txtquantidade->setText("2");
    t->mesa->txtpreco->setText("10,00");
    t->mesa->cmdCadItem->click();
}
} // namespace

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);
    CapturingRawOutput saida;
    // Raw printer output goes to the capturing output, which keeps the slips in memory as jobs,
    // until it is removed at the end.
    RawOutput::install(&saida);

    QElapsedTimer gen;
    gen.start();
    Generator g;
    g.eventReceipts(400, 100000);
    // The number of receipts is read from the distinct orcamento values of the generated lines.
    const qint64 recibos = db::scalar(DataFile::Main, "SELECT COUNT(DISTINCT orcamento) FROM itens2").toLongLong();
    std::printf("generated 400 products and 100,000 lines of %lld receipts in %.0f ms\n", recibos,
                gen.nsecsElapsed() / 1e6);

    Table answer;
    const auto verdict = [&](const char* step, const Timing& t, const Timing& b, double aim) {
        // The table shows the medians, but a step passes on its worst run: with an aim of 50, a
        // worst run of 48 passes and one of 51 fails.
        answer.add(step, t.median, b.median, QString("worst < %1").arg(aim), t.worst < aim);
    };
    // The slip windows are not part of the desk's figures.
    const auto semJanelas = [] {
        unloadAll();
        // After every unload, the slip window's factory is set again to build an empty QWidget, so
        // an open of frmimpressao3 from the desk builds only that widget.
        ScreenRegistry::instance().overrideFactory("frmimpressao3", [] { return new QWidget; });
    };

    printHeader("The event receipts desk");
    const Timing abrir = measure(
        20, [] { abrirMesa(); }, semJanelas);
    printRow("screen: create, load (the next number), show", abrir);
    const Timing abrirBare = measure(20, [] { bare("SELECT MAX(orcamento) FROM itens2"); });
    printRow("bare: the largest number", abrirBare);
    verdict("open the desk", abrir, abrirBare, 200);

    FrmCupom2* t = nullptr;
    const Timing nomes = measure(
        10,
        [&] {
            // A tab focus-in on the name box is what fills its list. t is the desk opened by the
            // second lambda, so that lambda has to have run first.
            QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(t->txtnome, &in);
        },
        [&] {
            semJanelas();
            t = abrirMesa();
        });
    printRow("screen: the name list filled on focus", nomes);
    const Timing nomesBare = measure(10, [] { bareList("SELECT cliente, rowid FROM itens2"); });
    printRow("bare: the names", nomesBare);
    verdict("name list on focus", nomes, nomesBare, 300);

    semJanelas();
    t = abrirMesa();
    int p = 0;
    // The choices cycle through all 400 products: p = 1 chooses Produto 2, p = 399 chooses Produto
    // 400 and p = 400 chooses Produto 1. The bare side always reads Produto 7.
    const Timing escolha = measure(50, [&] { t->mesa->escolherPacote("Produto " + QString::number(++p % 400 + 1)); });
    printRow("screen: a product chosen", escolha);
    const Timing escolhaBare = measure(50, [] {
        bare("SELECT produtoID, nome, preco, estoque, custo, descricao FROM produto WHERE nome = ?", {}, {"Produto 7"});
    });
    printRow("bare: the product by name", escolhaBare);
    verdict("product choice", escolha, escolhaBare, 50);

    // The same counter goes on, so the added lines take the products that follow the last one
    // chosen.
    const Timing linha = measure(50, [&] { adicionar(t, ++p % 400 + 1); });
    printRow("screen: a line added (the stock moves with the save)", linha);
    const Timing linhaBare = measure(50, [] {
        bare("SELECT produtoID, nome, preco, estoque, custo, descricao FROM produto WHERE nome = ?", {}, {"Produto 7"});
    });
    printRow("bare: the product read", linhaBare);
    verdict("add a line", linha, linhaBare, 50);

    // Each save meets a new desk holding five lines, for products 1 to 5.
    const Timing salvar = measure(
        20, [&] { t->Salvar(); },
        [&] {
            semJanelas();
            t = abrirMesa();
            for (int i = 1; i <= 5; ++i) adicionar(t, i);
        });
    printRow("screen: a five-line receipt saved", salvar);
    const Timing salvarBare = measure(20, [] {
        bare("BEGIN");
        bare("SELECT MAX(orcamento) FROM itens2");
        for (int i = 0; i < 5; ++i)
            bare("INSERT INTO itens2 (norcamento, orcamento, cliente, qtde, valortotal, preco, produtoid) VALUES "
                 "('999999', 999999, ?, ?, ?, ?, ?)",
                 {}, 5);
        // Stock drops by 2 per product, the quantity that adicionar enters, and the rollback that
        // follows leaves the rows as they were.
        for (const char* produto : {"Produto 1", "Produto 2", "Produto 3", "Produto 4", "Produto 5"})
            bare("UPDATE produto SET estoque = COALESCE(estoque, 0) - 2, preco = '10,00' WHERE nome = ?", {},
                 {produto});
        bare("ROLLBACK");
    });
    printRow("bare: the five rows and their stock in one transaction", salvarBare);
    verdict("five-line save", salvar, salvarBare, 100);

    printHeader("The slip window and the slip");
    unloadAll();
    const Timing lista = measure(
        10, [] { ScreenRegistry::instance().show("frmimpressao3", ShowMode::Modeless); }, unloadAll);
    printRow("screen: the slip window with its number list", lista);
    const Timing listaBare = measure(10, [] { bareList("SELECT norcamento, rowid FROM itens2"); });
    printRow("bare: the numbers", listaBare);
    verdict("number list", lista, listaBare, 300);

    // Picks a receipt with exactly five lines. If none has five, the text is empty and toLongLong
    // gives 0.
    const QString numero =
        db::scalar(DataFile::Main, "SELECT orcamento FROM itens2 GROUP BY orcamento HAVING COUNT(*) = 5").toString();
    // The slip takes the date in its Brazilian form, built here from the receipt's ISO date.
    const QString data = ptbr::formatDate(QDate::fromString(
        db::scalar(DataFile::Main, "SELECT data FROM itens2 WHERE orcamento = ?", {numero.toLongLong()}).toString(),
        Qt::ISODate));
    const Timing talao = measure(
        50, [&] { talao::imprimir(talao::Origem::Eventos, talao::modeloEventos(), numero, data); },
        [&] { saida.jobs.clear(); });
    printRow("a five-line slip read and written", talao);
    // The date is turned back into ISO text to bind it in the bare read, which compares it with
    // v.data.
    const QByteArray iso = ptbr::toIso(ptbr::parseDate(data)).toUtf8();
    const Timing talaoBare = measure(50, [&] {
        bare("SELECT COUNT(*) FROM itens2 WHERE orcamento = ?", {numero.toLongLong()});
        // The join compares the line's produtoid with produtoID cast to text.
        bare("SELECT p.nome, v.qtde, v.valortotal, v.cliente, v.registro FROM itens2 v INNER JOIN produto p ON "
             "v.produtoid = CAST(p.produtoID AS TEXT) WHERE v.orcamento = ? AND v.data = ? ORDER BY v.orcamentoid",
             {numero.toLongLong()}, {iso.constData()});
    });
    printRow("bare: the check and the slip's rows", talaoBare);
    verdict("five-line slip", talao, talaoBare, 50);

    answer.print("The event receipts against their aims", "the bare statements");
    unloadAll();
    RawOutput::install(nullptr);
    return 0;
}
