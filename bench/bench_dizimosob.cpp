// The ministers' tithe screens over 5,000 ministers, 20,000 yearly cards and 50,000 tithe entries
// with their pagar rows: the minister list dropped down, a card loaded by number, a browse step,
// the entry-number list dropped down and a tithe saved (entry and pagar row), each beside the bare
// SQLite statements and aimed under 100 ms (worst of the runs); and the congregation and sector
// checks of the entry screen, which must run no statement at all.
#include "income/frmdizimosob.h"
#include "income/frmlancamentosdiariosob.h"
#include "lib/compare.h"
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "platform/db/database.h"
#include "platform/ui/lookuplist.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLineEdit>

using namespace orv;
using namespace orv::bench;

namespace {
// Counts statements while the trace is on. Nothing resets it during the run.
int g_statements = 0;
// A sqlite3_trace_v2 callback: it adds one for each statement it is told of and ignores the mask,
// context and statement pointers.
int contar(unsigned, void*, void*, void*)
{
    ++g_statements;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);

    QElapsedTimer gen;
    gen.start();
    Generator g;
    g.church();
    // Ministers are generated only when obreiros has no rows yet.
    if (db::scalar(DataFile::Main, "SELECT COUNT(*) FROM obreiros").toInt() == 0) g.ministers(5000);
    g.ministerCards(20000);
    g.titheEntries(50000);
    std::printf("generated 5,000 ministers, 20,000 cards and 50,000 entries with their pagar rows in %.0f ms\n",
                gen.nsecsElapsed() / 1e6);

    Table answer;
    // Every step in this file shares the 100 ms aim, which is passed to addWorst with the screen
    // and bare timings.
    const auto verdict = [&](const char* step, const Timing& t, const Timing& b) { addWorst(answer, step, t, b, 100); };
    auto& reg = ScreenRegistry::instance();
    auto* cartoes = reg.get<FrmDizimosOb>("frmdizimosOb");
    cartoes->show();

    printHeader("The minister list dropped down after a change to obreiros (20 runs)");
    // touchTable is given beside each drop-down, so the list finds its table changed and reads it
    // again.
    const Timing lista = measure(
        20, [&] { cartoes->TXTNOME2->dropDown(); }, [] { touchTable("obreiros"); });
    printRow("screen: the minister list", lista);
    const Timing listaBare = measure(20, [] { bareList("SELECT nome, rowid FROM obreiros"); });
    printRow("bare: the names", listaBare);
    verdict("drop the minister list down", lista, listaBare);

    printHeader("A card loaded by number, and a browse step (50 runs)");
    int k = 0;
    const Timing carga = measure(50, [&] {
        // Card numbers step by 97 modulo 5000, so runs 0, 1 and 52 ask for 1, 98 and 45. Since 97
        // and 5000 share no factor, the 50 runs ask for 50 different numbers. activated(-1) is
        // emitted as if the number had been chosen, which starts the load.
        cartoes->txtficha->setEditText(QString::number(1 + (k++ * 97) % 5000));
        emit cartoes->txtficha->activated(-1);
    });
    printRow("screen: the card of a number shown", carga);
    const Timing cargaBare =
        measure(50, [] { bare("SELECT rowid, * FROM dizimoob WHERE Ficha = ? ORDER BY rowid LIMIT 1", {}, {"2500"}); });
    printRow("bare: the card's row", cargaBare);
    verdict("load a card by number", carga, cargaBare);
    const Timing passo = measure(50, [&] { cartoes->proximo(); });
    printRow("screen: Proximo", passo);
    const Timing passoBare =
        measure(50, [] { bare("SELECT rowid, * FROM dizimoob WHERE rowid > ? ORDER BY rowid LIMIT 1", {1000}); });
    printRow("bare: the next row", passoBare);
    verdict("browse one card", passo, passoBare);

    auto* entradas = reg.get<FrmLancamentosDiariosOb>("frmlancamentosdiariosob");
    entradas->show();
    printHeader("The entry-number list dropped down after a change (20 runs)");
    const Timing numeros = measure(
        20, [&] { entradas->txtficha->dropDown(); }, [] { touchTable("ReciboslancamentosOB"); });
    printRow("screen: the entry-number list", numeros);
    const Timing numerosBare = measure(20, [] { bareList("SELECT Ficha, rowid FROM ReciboslancamentosOB"); });
    printRow("bare: the numbers", numerosBare);
    verdict("drop the entry-number list down", numeros, numerosBare);

    printHeader("A tithe saved (50 runs)");
    const Timing salvar = measure(50, [&] {
        // Each run puts 150 in Text3 and saves, which writes an entry and its pagar row.
        entradas->Text3->setText("150");
        entradas->salvar();
    });
    printRow("screen: Salvar (entry and pagar row)", salvar);
    const Timing salvarBare = measure(50, [] {
        // The bare statements run in a transaction that is rolled back, so the fixed number 900000
        // and document X leave no rows behind.
        bare("BEGIN");
        bare("SELECT max(Sistema) FROM ReciboslancamentosOB");
        bare("INSERT INTO ReciboslancamentosOB (Sistema, Ficha, Text3) VALUES (900000, 'X', '150')");
        bare("INSERT INTO pagar (doc, valor) VALUES ('X', '150,00')");
        bare("ROLLBACK");
    });
    printRow("bare: the number, the two inserts", salvarBare);
    verdict("save a tithe", salvar, salvarBare);

    printHeader("The congregation and sector checks on the focus (50 runs)");
    // Both checks are given filled boxes to work on: a congregation name with its code and a
    // sector name with its code.
    entradas->txtigreja->setEditText("VILA");
    entradas->TXTCODCONG->setText("5");
    entradas->txtsetornome->setEditText("NORTE");
    entradas->TXTSETOR->setText("4");
    // The trace is on only around the checks, so g_statements counts just the statements that the
    // focus events run.
    sqlite3_trace_v2(mainHandle(), SQLITE_TRACE_STMT, contar, nullptr);
    const Timing checks = measure(50, [&] {
        // Each run sends a focus-in to the sector-name box and to the month box, which makes 100
        // events over 50 runs.
        for (QWidget* w :
             {static_cast<QWidget*>(entradas->txtsetornome), static_cast<QWidget*>(entradas->txtmesreferente2)}) {
            QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(w, &in);
        }
    });
    // A zero mask with a null callback turns the trace off.
    sqlite3_trace_v2(mainHandle(), 0, nullptr, nullptr);
    printRow("screen: both checks", checks);
    std::printf("statements run by the checks: %d\n", g_statements);
    // The count is entered as the screen figure beside 0, and the step passes only when no
    // statement ran.
    answer.add("the checks run no statement", g_statements, 0, "0 statements", g_statements == 0);

    answer.print("The ministers' tithe screens against their aims", "the bare statements");
    unloadAll();
    return 0;
}
