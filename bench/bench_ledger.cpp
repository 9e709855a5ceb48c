// The congregations' monthly reports over 200,000 reports of 3,000 congregations (with their
// 200,000 postings in pagar): the ledger screen's steps, the deletion screen's period list, and the
// first page of each chart, ledger report and balance sheet, each beside the bare statement.
// Aims (worst of the runs): 100 ms each; the summaries of a year within 2 times their bare
// grouping statement.
#include "accounts/frmlancamentos.h"
#include "accounts/lanc.h"
#include "platform/db/database.h"
#include "lib/compare.h"
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "platform/os/settings.h"
#include "platform/report/engine.h"
#include "platform/report/layout.h"
#include "platform/ui/lookuplist.h"
#include <QElapsedTimer>
#include <QFocusEvent>

using namespace orv;
using namespace orv::bench;

namespace {

// The first page of a report laid out (what the preview shows first), from the definition.
void firstPage(const QString& arquivo, const QString& formula)
{
    // The definition is loaded and prepared with the selection formula on every call, so each
    // timed run includes loading the report.
    const auto prep = report::Prepared::make(report::Definition::load(arquivo), formula);
    const report::Layout layout(prep, QSizeF(16838, 11906), "IGREJA");
    report::Layout::State st;
    report::Rows rows(prep);
    // paintPage is called only once, with no painter, so only the first page's layout is computed.
    // rows and st carry the position a further page would continue from.
    layout.paintPage(nullptr, rows, st);
}

// The whole report laid out (a summary's every line is a group).
void allPages(const QString& arquivo, const QString& formula)
{
    const auto prep = report::Prepared::make(report::Definition::load(arquivo), formula);
    const report::Layout layout(prep, QSizeF(16838, 11906), "IGREJA");
    report::Layout::State st;
    report::Rows rows(prep);
    // Each call advances rows and st by one page. The body stays empty because the layout work
    // happens inside the condition, which ends the loop when paintPage returns false.
    while (layout.paintPage(nullptr, rows, st)) {
    }
}

} // namespace

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);
    ShowOnly modal;
    // The modal runner is installed before any screen opens and is removed again when the
    // benchmark ends.
    ModalRunner::install(&modal);

    QElapsedTimer gen;
    gen.start();
    Generator g;
    g.church();
    g.ledger(200000);
    db::refreshStatistics(DataFile::Main); // as the next start of the program does
    std::printf("generated 3,000 congregations and 200,000 reports with their postings in %.0f ms\n",
                gen.nsecsElapsed() / 1e6);

    Table answer;
    const auto verdict = [&](const char* step, const Timing& t, const Timing& b, double aim) {
        addWorst(answer, step, t, b, aim);
    };

    FrmLancamentos* tela = nullptr;
    // open overwrites tela each time, so after unloadAll the pointer must be renewed by calling
    // open again before the screen is used.
    const auto open = [&] {
        tela = ScreenRegistry::instance().get<FrmLancamentos>("frmlancamentos");
        tela->show();
    };
    printHeader("The ledger screen (20 runs each)");
    // unloadAll is passed as the step between runs, so each of the 20 runs creates and loads the
    // screen anew.
    const Timing opening = measure(20, open, unloadAll);
    printRow("screen: create, load, list the first rows, show", opening);
    const Timing openingBare = measure(20, [] { bare("SELECT * FROM Lanc ORDER BY NumLanc LIMIT 200"); });
    printRow("bare: the grid's first page", openingBare);
    verdict("open the ledger screen", opening, openingBare, 100);

    const auto [drop, dropBare] = measurePaired(
        20, [&] { dropDownShown(tela->txtnumlanc); }, [] { bareList("SELECT NumLanc, rowid FROM Lanc"); },
        [&] {
            unloadAll();
            open();
            QApplication::processEvents();
        });
    printRow("screen: the number list dropped down, popup painted (200,000 numbers)", drop);
    printRow("bare: every number", dropBare);
    verdict("drop the number list down", drop, dropBare, 100);
    // No reset happens between these runs, so the screen left by the last reset is dropped down
    // again over an unchanged table. The aim is 10 ms against the same bare read.
    const Timing again = measure(20, [&] { dropDownShown(tela->txtnumlanc); });
    printRow("screen: the same list again, table unchanged", again);
    verdict("  the same, repeated (table unchanged)", again, dropBare, 10);

    // Reopened so that tela points at a live screen for every step that follows.
    open();
    int k = 0;
    const Timing dupli = measure(20, [&] {
        // Codes follow 1 + 97k mod 3000: k = 0, 1, 2 give 1, 98, 195. Because 97 and 3000 share no
        // factor, the 20 runs get 20 different congregations.
        tela->txtcod2->setEditText(QString::number(1 + (k++ * 97) % 3000));
        tela->txtreferente->setMaskedText("05/2024");
        tela->verificarDuplicidade();
    });
    printRow("screen: duplicate check on entering the year", dupli);
    const Timing dupliBare = measure(20, [] {
        // The second key is the code 1500 followed by 05/2024, the same text the screen is given
        // for the year.
        bare("SELECT * FROM Lanc WHERE codcontxt = ? ORDER BY datalanc DESC, NumLanc DESC LIMIT 200", {}, {"1500"});
        bare("SELECT * FROM Lanc WHERE REFERENTE2 = ? ORDER BY NumLanc LIMIT 200", {}, {"150005/2024"});
    });
    printRow("bare: the congregation's reports and the key's", dupliBare);
    verdict("duplicate check on entering the year", dupli, dupliBare, 100);

    const Timing save = measure(
        20, [&] { tela->salvar(); },
        [&] {
            tela->txtcod2->setEditText("1200");
            tela->congregacaoPorCodigo();
            tela->txtdatalan->setMaskedText("10/06/2026");
            tela->txtreferente->setMaskedText("05/2026");
            tela->TXTENTRADA->setText("1.000,00");
            tela->TXTSAIDA->setText("200,00");
        });
    printRow("screen: a save with its posting (list reloaded)", save);
    const Timing saveBare = measure(20, [] {
        bare("SELECT MAX(NumLanc) FROM Lanc");
        bare("SELECT * FROM Lanc ORDER BY NumLanc LIMIT 200");
    });
    printRow("bare: the number and the grid's first page", saveBare);
    verdict("save a report with its posting", save, saveBare, 100);

    auto* ex = ScreenRegistry::instance().get<FrmExcluirLanc>("frmexcluirLanc");
    int m = 0;
    const Timing periodo = measure(20, [&] {
        // 60 months are walked from February 2023. Each range ends on the month's last day,
        // written as dd/MM/yyyy for the masks, so 2024-02-01 gives 01/02/2024 to 29/02/2024.
        const QDate de = QDate(2023, 2, 1).addMonths(m++ % 60);
        ex->dtinicial->setMaskedText(de.toString("dd/MM/yyyy"));
        ex->dtfinal->setMaskedText(de.addMonths(1).addDays(-1).toString("dd/MM/yyyy"));
        ex->ok();
    });
    printRow("screen: the deletion screen's period list (a month)", periodo);
    const Timing periodoBare = measure(20, [] {
        bare("SELECT * FROM Lanc WHERE datalanc >= '2024-03-01' AND datalanc < '2024-04-01' "
             "ORDER BY datalanc DESC, NumLanc DESC LIMIT 200");
    });
    printRow("bare: the period's first page", periodoBare);
    verdict("the deletion screen's period list", periodo, periodoBare, 100);

    // ano covers the whole of 2024 and mes only March 2024. Several reports below add a further
    // condition joined with "and".
    const QString ano = "{lanc.datalanc} >= Date(2024,1,1) and {lanc.datalanc} <= Date(2024,12,31)";
    const QString mes = "{lanc.datalanc} >= Date(2024,3,1) and {lanc.datalanc} <= Date(2024,3,31)";
    const QString balanco = "{balanco.pagamento} >= Date(2024,3,1) and {balanco.pagamento} <= Date(2024,3,31)"
                            "and {balanco.balanco}=0 and {balanco.pago}=1";
    printHeader("First pages of the reports (10 runs each)");
    // This one bare read of a month's first page is the baseline for every report's first page
    // below.
    const Timing mesBare = measure(10, [] {
        bare("SELECT * FROM Lanc WHERE datalanc >= '2024-03-01' AND datalanc < '2024-04-01' ORDER BY cong, datalanc "
             "LIMIT 60");
    });
    printRow("bare: a month's reports in congregation order, first page", mesBare);
    const struct {
        const char* arquivo;
        QString formula;
    } paginas[] = {
        {"RelGrafico", ano + "and {lanc.CODcon}=1500"},
        {"RelGraficoTODOS", ano},
        {"RelLanc", mes},
        {"RelLancdtlanc", mes},
        {"RelLancSetor", mes + "and {lanc.setor}=50"},
        {"RelLancSetorGeral", mes},
        {"RelLancDiario", mes},
        {"RelLancCong", mes},
        {"RelLancCongGERAL", mes},
        {"RelBALSIN", balanco},
        {"RelBALANA", balanco},
        {"RelBALSINOBR", balanco + " and {balanco.codcredorpg}=1200001500"},
        {"RelBALSINGRAF", balanco},
    };
    // Each report's first page is run 10 times, and its worst run is judged against a 100 ms aim.
    for (const auto& p : paginas) {
        const Timing t = measure(10, [&] { firstPage(p.arquivo, p.formula); });
        printRow(QString("report: first page of %1").arg(p.arquivo), t);
        verdict(qPrintable(QString("first page of %1").arg(p.arquivo)), t, mesBare, 100);
    }

    printHeader("Summaries of a year, every line (5 runs each)");
    const struct {
        const char* arquivo;
        const char* agrupa; // the bare grouping statement's groups
        QString formula;
    } somas[] = {
        {"RelLancSOMA", "cong", ano},
        {"RelLancSetorgeralSOMAMAIOR", "SETORNOME", ano},
        {"RelLancdtlancsinl", "mesdata", ano},
        {"RelLancCongTRI", "cong, mesreferente",
         QString(ano).replace("lanc.", "LANC2009.") + "and {LANC2009.SETOR}=50"},
    };
    for (const auto& c : somas) {
        // Only RelLancCongTRI filters on the setor field, matching the {LANC2009.SETOR}=50 in its
        // formula. The CAST compares setor as a number.
        const QString condicao = QString(c.arquivo) == "RelLancCongTRI" ? " AND CAST(setor AS NUMERIC) = 50" : "";
        // %1 occurs three times and %2 once. With "cong" the statement becomes SELECT cong, …
        // GROUP BY cong ORDER BY cong, while "cong, mesreferente" groups and orders by both
        // fields. The year is the half-open range from 2024-01-01 up to 2025-01-01.
        const QByteArray sql =
            QString("SELECT %1, SUM(ptbr_num(entrada)), SUM(ptbr_num(saida)), SUM(ptbr_num(retiro)), "
                    "SUM(ptbr_num(apropriacao)), SUM(ptbr_num(sede)), SUM(ptbr_num(saldo)) FROM LancMeses WHERE "
                    "datalanc >= '2024-01-01' AND datalanc < '2025-01-01'%2 GROUP BY %1 ORDER BY %1")
                .arg(c.agrupa, condicao)
                .toUtf8();
        // sql lives outside the lambda, so its constData pointer stays valid for all five runs.
        const Timing b = measure(5, [&] { bare(sql.constData()); });
        printRow(QString("bare: the year's sums by %1").arg(c.agrupa), b);
        const Timing t = measure(5, [&] { allPages(c.arquivo, c.formula); });
        printRow(QString("report: every line of %1").arg(c.arquivo), t);
        // A summary is judged on medians: the report must stay within twice the bare grouping
        // statement.
        answer.addRatio(QString("summary of a year: %1").arg(c.arquivo), t.median, b.median, 2);
    }

    printHeader("The arrears list to the printer's PDF (3 runs)");
    // The PDF setting is turned on before the print so the printing call can be timed.
    Settings::instance().set("print_to_pdf", "true");
    const Timing atraso = measure(
        3, [] { report::print(report::Prepared::make(report::Definition::load("ematrasolanc"), {}), "atraso"); });
    printRow("report: the arrears list of 3,000 congregations printed", atraso);
    const Timing atrasoBare = measure(3, [] { bare("SELECT * FROM ematrasolanc ORDER BY SETORNOME, congregacao"); });
    printRow("bare: the arrears view", atrasoBare);
    // The verdict is passed as true, so this line only records the time and sets no aim.
    answer.add("the arrears list printed (measured)", atraso.median, atrasoBare.median, "measured", true);

    answer.print("The congregations' monthly reports against their aims", "the bare statements");
    unloadAll();
    ModalRunner::install(nullptr);
    return 0;
}
