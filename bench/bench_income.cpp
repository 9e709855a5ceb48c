// The receipt screen on a large church: 150,000 members, 1,000 suppliers, 50 account groups with
// 500 sub-accounts and 100,000 receipts of three lines each. Opening the screen, dropping down the
// member list and the receipt-number list, loading a receipt with its lines and saving one of five
// lines, each beside the bare SQLite statements it runs; every step must stay under 300 ms.
#include "income/frmrecibos.h"
#include "lib/compare.h"
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>

using namespace orv;
using namespace orv::bench;

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);

    QElapsedTimer gen;
    gen.start();
    Generator g;
    g.church();
    g.members(150000);
    g.suppliers(1000);
    g.accounts(50, 500);
    g.receipts(100000, 3);
    std::printf("generated the church, 150,000 members, 1,000 suppliers, 550 accounts and 100,000 receipts in "
                "%.0f ms\n",
                gen.nsecsElapsed() / 1e6);

    Table answer;
    const double kAim = 300;
    auto verdict = [&](const char* step, const Timing& t, const Timing& b) { addWorst(answer, step, t, b, kAim); };

    FrmRecibos* tela = nullptr;
    const auto open = [&] {
        tela = ScreenRegistry::instance().get<FrmRecibos>("frmrecibos");
        tela->show();
    };
    const Timing first = measure(1, open);
    unloadAll();
    printHeader("Opening the receipt screen (20 runs)");
    printRow("first open in the process (platform set-up included)", first);
    const Timing opening = measure(20, open, unloadAll);
    printRow("screen: create, load, show", opening);
    const Timing openingBare = measure(20, [] {
        bare("SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'obreiros'");
        bare("SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'fornecedor'");
    });
    printRow("bare: the table checks of the payee lists", openingBare);
    verdict("open the receipt screen", opening, openingBare);

    open();
    printHeader("Dropping down the member list (150,000 names) and the number list (10 runs)");
    const Timing members = measure(10, [&] {
        bare("UPDATE membros SET nome = nome WHERE rowid = 1");
        tela->txtmembro->dropDown();
    });
    printRow("screen: member list after a change to membros", members);
    const Timing membersBare = measure(10, [] { bare("SELECT nome, rowid FROM membros ORDER BY rowid"); });
    printRow("bare: the statement", membersBare);
    verdict("drop down the member list", members, membersBare);
    const Timing numbers = measure(10, [&] {
        bare("UPDATE Recibos SET nome = nome WHERE rowid = 1");
        tela->txtficha->dropDown();
    });
    printRow("screen: receipt-number list after a change to Recibos", numbers);
    const Timing numbersBare = measure(10, [] { bare("SELECT Ficha, rowid FROM Recibos ORDER BY rowid"); });
    printRow("bare: the statement", numbersBare);
    verdict("drop down the receipt-number list", numbers, numbersBare);

    printHeader("Loading a receipt with its lines (200 runs)");
    int k = 0;
    const Timing load = measure(200, [&] { tela->carregarPorNumero(QString::number(1 + (k++ * 487) % 100000)); });
    printRow("screen: load by number, header and lines shown", load);
    const Timing loadBare = measure(200, [&] {
        const QByteArray n = QByteArray::number(1 + (k++ * 487) % 100000);
        bare("SELECT * FROM Recibos WHERE Ficha = ? ORDER BY rowid LIMIT 1", {}, {n.constData()});
        bare("SELECT COD, descricao2, referente, valor FROM Itens1 WHERE norcamento = ? ORDER BY rowid", {},
             {n.constData()});
    });
    printRow("bare: the two statements", loadBare);
    verdict("load a receipt with its lines", load, loadBare);

    printHeader("Saving a receipt of five lines (100 runs)");
    auto fill = [&] {
        tela->novo();
        tela->txtmembro->dropDown();
        tela->txtmembro->choose(tela->txtmembro->itemText(k++ % 1000));
        for (int i = 0; i < 5; ++i) {
            tela->txtreferente->setText("Linha");
            tela->txtcod->setEditText("000101");
            tela->contaPorCodigo();
            tela->txtvalor->setText("12,34");
            tela->adicionarLinha();
        }
    };
    const Timing save = measure(
        100, [&] { tela->Toolbar1->press("Salvar"); }, fill);
    printRow("screen: Salvar (number, question, header and 5 lines, clear)", save);
    qint64 num = 200000;
    const Timing saveBare = measure(100, [&] {
        bare("BEGIN IMMEDIATE");
        bare("SELECT MAX(Sistema) FROM Recibos");
        bare("INSERT INTO Recibos (Sistema, Ficha, nome) VALUES (?, ?, 'X')", {num},
             {QByteArray::number(num).constData()});
        for (int i = 0; i < 5; ++i)
            bare("INSERT INTO Itens1 (orcamento, norcamento, COD, valor) VALUES (?, ?, '000101', '12,34')", {num},
                 {QByteArray::number(num).constData()});
        ++num;
        bare("COMMIT");
    });
    printRow("bare: BEGIN, MAX, 6 INSERTs, COMMIT", saveBare);
    verdict("save a receipt of five lines", save, saveBare);

    answer.print("The receipt screen against its aims", "the bare statements");
    unloadAll();
    Prompter::install(nullptr);
    return 0;
}
