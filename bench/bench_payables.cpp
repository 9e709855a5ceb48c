// The payables screen over 200,000 rows of pagar: opening it with its list (first rows), the list
// reload after a save, the period search and loading a selected row, each beside the bare SQLite
// statements it runs. Aims (worst of the runs): 300, 150, 150 and 20 ms.
#include "accounts/frmpagar.h"
#include "accounts/pagar.h"
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

using namespace orv;
using namespace orv::bench;

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);

    QElapsedTimer gen;
    gen.start();
    Generator g;
    g.church();
    g.accounts(50, 500);
    g.payables(200000);
    std::printf("generated 550 accounts and 200,000 payables and receivables in %.0f ms\n", gen.nsecsElapsed() / 1e6);

    Table answer;
    const auto verdict = [&](const char* step, const Timing& t, const Timing& b, double aim) {
        answer.add(step, t.median, b.median, QString("worst < %1").arg(aim), t.worst < aim);
    };
    const char* kPagina = "SELECT rowid, * FROM pagar WHERE Tipo LIKE '%Saida%' ORDER BY vencimento DESC, rowid DESC "
                          "LIMIT 200";

    FrmPagar* tela = nullptr;
    const auto open = [&] {
        tela = ScreenRegistry::instance().get<FrmPagar>("frmpagar");
        tela->show();
    };
    const Timing first = measure(1, open);
    unloadAll();
    printHeader("Opening the payables screen with its list (20 runs)");
    printRow("first open in the process (platform set-up included)", first);
    const Timing opening = measure(20, open, unloadAll);
    printRow("screen: create, load, list the first rows, show", opening);
    const Timing openingBare = measure(20, [&] { bare(kPagina); });
    printRow("bare: the first page of the list", openingBare);
    verdict("open the payables screen with its list", opening, openingBare, 300);

    open();
    printHeader("Saving a payable and reloading the list (50 runs)");
    int k = 0;
    const Timing reload = measure(
        50, [&] { tela->listar(); },
        [&] {
            tela->txtvencimento->setMaskedText("15/06/2025");
            tela->txtdescricao->setText(QString("BENCH %1").arg(k++));
            tela->txtvalor->setText("10");
            tela->txtdescricao2->dropDown();
            tela->txtdescricao2->choose(tela->txtdescricao2->itemText(1));
            tela->salvar(); // the save reloads too; the step times one reload after it
        });
    printRow("screen: the list reloaded after a save", reload);
    const Timing reloadBare = measure(50, [&] { bare(kPagina); });
    printRow("bare: the first page of the list", reloadBare);
    verdict("reload the list after a save", reload, reloadBare, 150);

    printHeader("Period search, one month (50 runs)");
    int m = 0;
    const Timing search = measure(50, [&] {
        const QDate de = QDate(2024, 1, 1).addMonths(m++ % 36);
        tela->dtinicial->setMaskedText(de.toString("dd/MM/yyyy"));
        tela->dtfinal->setMaskedText(de.addMonths(1).addDays(-1).toString("dd/MM/yyyy"));
        tela->localizar();
    });
    printRow("screen: OK of Localizar (first rows shown)", search);
    const Timing searchBare = measure(50, [&] {
        bare("SELECT rowid, * FROM pagar WHERE tipoID = 0 AND vencimento >= '2025-03-01' AND vencimento <= "
             "'2025-03-31' ORDER BY vencimento, rowid LIMIT 200");
    });
    printRow("bare: the first page of the period", searchBare);
    verdict("search a period", search, searchBare, 150);

    printHeader("Loading a selected row (200 runs)");
    tela->listar();
    int r = 0;
    const Timing load = measure(200, [&] { tela->DBGrid1->setCurrentIndex(tela->grade()->index(r++ % 150, 0)); });
    printRow("screen: a row selected in the grid loaded into the boxes", load);
    const Timing loadBare =
        measure(200, [&] { bare("SELECT * FROM pagar WHERE rowid = ?", {1 + (r++ * 977) % 200000}); });
    printRow("bare: the row by its rowid", loadBare);
    verdict("load a selected row", load, loadBare, 20);

    answer.print("The payables screen against its aims", "the bare statements");
    unloadAll();
    Prompter::install(nullptr);
    return 0;
}
