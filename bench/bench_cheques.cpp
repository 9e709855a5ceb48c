// The cheque printer over 100,000 receipts and the issued-cheques list over 50,000 cheques:
// opening the printer (number list filled, bar code drawn) and opening the list with its first
// rows, each beside the bare SQLite statements it runs. Aims (worst of the runs): 100 ms.
#include "income/frmchequesemitidos.h"
#include "income/frmimpressao5.h"
#include "lib/compare.h"
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include <QApplication>
#include <QElapsedTimer>

using namespace orv;
using namespace orv::bench;

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);

    QElapsedTimer gen;
    gen.start();
    Generator g;
    g.church();
    g.members(1000);
    g.accounts(5, 50);
    g.receipts(100000, 1);
    g.cheques(50000);
    std::printf("generated 100,000 receipts and 50,000 cheques in %.0f ms\n", gen.nsecsElapsed() / 1e6);

    Table answer;
    const auto verdict = [&](const char* step, const Timing& t, const Timing& b, double aim) {
        addWorst(answer, step, t, b, aim);
    };

    const auto abrir = [](const char* nome) {
        return [nome] { ScreenRegistry::instance().show(nome, ShowMode::Modeless); };
    };
    printHeader("Opening the cheque printer (20 runs)");
    const Timing impressora = measure(20, abrir("frmIMPRESSAO5"), unloadAll);
    printRow("screen: create, load, fill the number list, draw the bar code, show", impressora);
    const Timing impressoraBare = measure(20, [] { bareList("SELECT Ficha, rowid FROM Recibos"); });
    printRow("bare: the receipt numbers", impressoraBare);
    verdict("open the cheque printer", impressora, impressoraBare, 100);

    // Over an open receipt screen, as the printer is mostly used (F9 there, or after a save).
    ScreenRegistry::instance().screen("frmrecibos");
    const Timing sobreRecibos =
        measure(20, abrir("frmIMPRESSAO5"), [] { ScreenRegistry::instance().unload("frmIMPRESSAO5"); });
    printRow("screen: the same over a loaded receipt screen", sobreRecibos);
    unloadAll();

    printHeader("Opening the issued-cheques list (20 runs)");
    const Timing lista = measure(20, abrir("frmchequesemitidos"), unloadAll);
    printRow("screen: create, load, the first rows, show", lista);
    const Timing listaBare =
        measure(20, [] { bare("SELECT rowid, numero, * FROM CHEQUE ORDER BY numero DESC, rowid DESC LIMIT 200"); });
    printRow("bare: the first page of the list", listaBare);
    verdict("open the issued-cheques list", lista, listaBare, 100);

    answer.print("The cheque screens against their aims", "the bare statements");
    unloadAll();
    Prompter::install(nullptr);
    return 0;
}
