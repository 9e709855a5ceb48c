#pragma once
#include "accounts/frmpagar.h"
#include "accounts/pagar.h"
#include "benchkit.h"
#include "generator.h"
#include "measure.h"
#include <QElapsedTimer>
#include <QTableView>
#include <functional>

// The payables and receivables screens over 200,000 rows of pagar: opening the screen with its
// list (first rows), the list reloaded after a save, a month's search and loading a selected row,
// each beside the bare statement it runs.
namespace orv::bench {

// 50 account groups, 500 sub-accounts and 200,000 rows of pagar, a payable in nine of ten.
inline void gerarPagar()
{
    QElapsedTimer gen;
    gen.start();
    Generator g;
    g.church();
    g.accounts(50, 500);
    g.payables(200000);
    std::printf("generated 550 accounts and 200,000 payables and receivables in %.0f ms\n", gen.nsecsElapsed() / 1e6);
}

// A step against its aim on the worst run, beside its baseline.
inline void veredito(Table& answer, const QString& step, const Timing& t, const Timing& b, double aim)
{
    answer.add(step, t.median, b.median, QString("worst < %1").arg(aim), t.worst < aim);
}

struct TelaDePagar {
    const char* tela;                               // "frmpagar"
    const char* nome;                               // "payables", in the headings
    const char* pagina;                             // bare: the first page of the screen's list
    const char* periodo;                            // bare: the first page of one month's search
    std::function<void(FrmPagar*)> preencher;       // the boxes of a new row, before its save
    double aAbrir, aRecarregar, aBuscar, aCarregar; // aims: the worst run, in ms
};

inline void medirTela(const TelaDePagar& c, Table& answer)
{
    const auto verdict = [&](const QString& step, const Timing& t, const Timing& b, double aim) {
        veredito(answer, step, t, b, aim);
    };
    FrmPagar* tela = nullptr;
    const auto open = [&] {
        tela = ScreenRegistry::instance().get<FrmPagar>(c.tela);
        tela->show();
    };
    const Timing first = measure(1, open);
    unloadAll();
    printHeader(QString("Opening the %1 screen with its list (20 runs)").arg(c.nome));
    printRow("first open in the process (platform set-up included)", first);
    const Timing opening = measure(20, open, unloadAll);
    printRow("screen: create, load, list the first rows, show", opening);
    const Timing openingBare = measure(20, [&] { bare(c.pagina); });
    printRow("bare: the first page of the list", openingBare);
    verdict(QString("open the %1 screen with its list").arg(c.nome), opening, openingBare, c.aAbrir);

    open();
    printHeader(QString("Saving a row and reloading the list (50 runs)"));
    int k = 0;
    const Timing reload = measure(
        50, [&] { tela->listar(); },
        [&] {
            tela->txtvencimento->setMaskedText("15/06/2025");
            tela->txtdescricao->setText(QString("BENCH %1").arg(k++));
            tela->txtvalor->setText("10");
            c.preencher(tela);
            tela->salvar(); // the save reloads too; the step times one reload after it
        });
    printRow("screen: the list reloaded after a save", reload);
    const Timing reloadBare = measure(50, [&] { bare(c.pagina); });
    printRow("bare: the first page of the list", reloadBare);
    verdict("reload the list after a save", reload, reloadBare, c.aRecarregar);

    printHeader("Period search, one month (50 runs)");
    int m = 0;
    const Timing search = measure(50, [&] {
        const QDate de = QDate(2024, 1, 1).addMonths(m++ % 36);
        tela->dtinicial->setMaskedText(de.toString("dd/MM/yyyy"));
        tela->dtfinal->setMaskedText(de.addMonths(1).addDays(-1).toString("dd/MM/yyyy"));
        tela->localizar();
    });
    printRow("screen: OK of Localizar (first rows shown)", search);
    const Timing searchBare = measure(50, [&] { bare(c.periodo); });
    printRow("bare: the first page of the period", searchBare);
    verdict("search a period", search, searchBare, c.aBuscar);

    printHeader("Loading a selected row (200 runs)");
    tela->listar();
    int r = 0;
    const Timing load = measure(200, [&] { tela->DBGrid1->setCurrentIndex(tela->grade()->index(r++ % 150, 0)); });
    printRow("screen: a row selected in the grid loaded into the boxes", load);
    const Timing loadBare =
        measure(200, [&] { bare("SELECT * FROM pagar WHERE rowid = ?", {1 + (r++ * 977) % 200000}); });
    printRow("bare: the row by its rowid", loadBare);
    verdict("load a selected row", load, loadBare, c.aCarregar);
    unloadAll();
}

} // namespace orv::bench
