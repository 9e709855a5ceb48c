// The convention's prints on a large church with 20,000 registrations: each statement's first
// preview page, a receipt of one registration, the total screen and the statements screen's lists,
// each beside the bare SQLite statement that reads the same rows. Times in milliseconds.
//
//   bench_convention_reports [registrations]      (default 20000)
#include "convention/frmreltorvesan.h"
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "platform/report/definition.h"
#include "platform/report/preview.h"
#include "platform/report/source.h"
#include "platform/ui/lookuplist.h"
#include <QApplication>

using namespace orv;
using namespace orv::bench;

namespace {
// The report as the preview opens it: prepared, its first page laid out and drawn.
void primeiraPagina(const QString& arquivo, const QString& formula)
{
    // The definition is loaded by its file name and prepared with the selection formula. An empty
    // formula is passed on as it is.
    const auto p = report::Prepared::make(report::Definition::load(arquivo), formula);
    report::Preview preview(p, "Extrato TORVESAN");
    preview.renderPage(1, 96);
}
} // namespace

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);
    const int size = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;
    Generator g;
    g.church();
    g.registrations(size);
    const int runs = 9;
    // This first page is not measured; it takes the first-time costs out of the timed runs.
    primeiraPagina("RelextratotorvesanCARGO2006", "{torvesan.regnum}=1 and {torvesan.pagonum2006}=0"); // warm-up

    Table t;
    // Each entry pairs a report file and its selection formula with a bare statement. That
    // statement reads one page of 60 rows under the same condition and order: regnum = 1 and
    // pagonum2006 = 0 for the first entry.
    const struct {
        const char* arquivo;
        const char* formula;
        const char* bare;
    } extratos[] = {
        {"RelextratotorvesanCARGO2006", "{torvesan.regnum}=1 and {torvesan.pagonum2006}=0",
         "SELECT Ficha, nome, registro, IGREJA, Descricao2006, pagamento2006, Valor2006, pagotexto2006 FROM torvesan "
         "WHERE regnum = 1 AND pagonum2006 = 0 ORDER BY nome COLLATE PTBR LIMIT 60"},
        {"Relextratotorvesan2007", "{torvesan.PAGONUM2007}=1 and {torvesan.PAGONUM2007}=1",
         "SELECT Ficha, nome, registro, IGREJA, Descricao2007, pagamento2007, Valor2007, pagotexto2007 FROM torvesan "
         "WHERE pagonum2007 = 1 ORDER BY pagotexto2007 COLLATE PTBR, nome COLLATE PTBR LIMIT 60"},
        {"Relextratotorvesan", "",
         "SELECT Ficha, nome, registro, IGREJA, Descricao, VENCIMENTO, Valor, pagotexto FROM torvesan "
         "ORDER BY pagotexto COLLATE PTBR, nome COLLATE PTBR LIMIT 60"},
        {"RelTorvextgeralordemnome", "",
         "SELECT Ficha, nome, Valor, pagotexto, Valor2006, pagotexto2006, Valor2007, pagotexto2007, Valor2008, "
         "pagotexto2008, Valor2009, pagotexto2009 FROM torvesan ORDER BY nome COLLATE PTBR LIMIT 60"},
        {"relcadastradostorvesan2007", "{torvesan.numSTATUS}=1 and {torvesan.numstatus}=1",
         "SELECT Ficha, nome, registro, IGREJA, SETORNOME, Status FROM torvesan WHERE NUMSTATUS = 1 "
         "ORDER BY nome COLLATE PTBR LIMIT 60"},
    };
    for (const auto& e : extratos) {
        // Each report is timed up to its first drawn page, and then its bare statement is timed, 9
        // runs each. The verdict compares the median with 300 ms.
        const double figura = measure(runs, [&] { primeiraPagina(e.arquivo, e.formula); }).median;
        const double base = measure(runs, [&] { bare(e.bare); }).median;
        t.add(QString("%1, first preview page").arg(e.arquivo), figura, base, "under 300 ms", figura < 300);
    }
    // One registration is picked by its Sistema number, the middle one. With 20000 registrations
    // the formula is "{torvesan.sistema}=10000", and the bare read binds the same 10000.
    const QString umaFicha = QString("{torvesan.sistema}=%1").arg(size / 2);
    const double recibo = measure(runs, [&] { primeiraPagina("Relrectorvesan2007", umaFicha); }).median;
    const double reciboBare =
        measure(runs, [&] { bare("SELECT * FROM torvesan WHERE Sistema = ?", {qint64(size / 2)}); }).median;
    t.add("receipt of one registration (two copies), first page", recibo, reciboBare, "under 100 ms", recibo < 100);

    ScreenRegistry& reg = ScreenRegistry::instance();
    // unloadAll is given beside each creation, so every run builds and fills the total screen anew
    // instead of finding it loaded.
    const double total = measure(
                             runs, [&] { reg.screen("frmtotaltorvesan"); }, unloadAll)
                             .median;
    const double totalBare = measure(runs, [] { bare("SELECT COUNT(*) FROM torvesan"); }).median;
    t.add("total screen, created and filled", total, totalBare, "under 50 ms", total < 50);

    // Each list read from its table in one step (a fresh screen: nothing cached on it yet).
    FrmRelTorvesan* rel = nullptr;
    // rel starts null and is set only by the second lambda, which unloads every screen and gets a
    // new FrmRelTorvesan. The timed lambda dereferences rel, so it relies on that lambda having
    // run before it.
    const double listas = measure(
                              runs,
                              [&] {
                                  // All three lists of the same screen are dropped down in one
                                  // timed step, so the figure is their sum.
                                  for (SortedCombo* c : {rel->txtregistro, rel->txtpagotexto, rel->txtstatus})
                                      c->dropDown();
                              },
                              [&] {
                                  unloadAll();
                                  rel = reg.get<FrmRelTorvesan>("frmreltorvesan");
                              })
                              .median;
    const double listasBare = measure(runs, [] {
                                  // The bare side reads, one after another, the three tables the
                                  // lists come from.
                                  bareList("SELECT registro, rowid FROM registro");
                                  bareList("SELECT opcao, rowid FROM pago");
                                  bareList("SELECT Descricao, rowid FROM status");
                              }).median;
    // The 50 ms aim holds for the three lists together.
    t.add("rank, state and status lists dropped down", listas, listasBare, "under 50 ms", listas < 50);
    t.print(QString("%1 registrations, %2 runs each").arg(size).arg(runs),
            "the bare read of the same rows (statements: one page, 60 rows)");
    unloadAll();
    return 0;
}
