// The voucher screen over 50,000 vouchers and the accounting entries over 100,000 entries in each
// table: a voucher saved with its slip written to a file share, the voucher number and name lists
// dropped down, an accounting entry saved, and the day's cash refresh that runs every second, each
// beside the bare SQLite statements. Aims (worst of the runs): 100 ms, and 10 ms for the refresh.
#include "accounts/frmcaixageral.h"
#include "accounts/frmcontabil.h"
#include "income/frmvale.h"
#include "lib/compare.h"
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "platform/os/settings.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

using namespace orv;
using namespace orv::bench;

int main(int argc, char** argv)
{
    // Must come first: it sets the platform, builds the application, answers every question Yes
    // and gives a fresh data root for the generator to fill.
    BenchApp app(argc, argv);

    // Times only the generation, which is reported apart and is not part of the table.
    QElapsedTimer gen;
    gen.start();
    Generator g;
    g.church();
    g.vouchers(50000);
    g.accountingEntries(100000, 500);
    std::printf("generated 50,000 vouchers and 2 x 100,000 accounting entries in %.0f ms\n", gen.nsecsElapsed() / 1e6);
    // The generic share is pointed at a file in the data root, so each voucher's slip is written
    // to vale.txt.
    const QString slip = QDir(Settings::instance().dataRoot()).filePath("vale.txt");
    Settings::instance().set("shares/generico", "file:" + slip);

    Table answer;
    // Each step's screen and bare timings, together with its aim in milliseconds, go into answer,
    // which is printed at the end.
    const auto verdict = [&](const char* step, const Timing& t, const Timing& b, double aim) {
        addWorst(answer, step, t, b, aim);
    };

    auto* vale = ScreenRegistry::instance().get<FrmVale>("frmvale");
    vale->show();
    printHeader("Saving a voucher with its slip (50 runs)");
    // The name and value are set again in every run, because each Salvar clears the form.
    const Timing salvar = measure(50, [&] {
        vale->TXTNOME->setEditText("FAVORECIDO");
        vale->txtvalor->setText("35,00");
        vale->Toolbar1->press("Salvar");
    });
    printRow("screen: Salvar (number, question, insert, slip to the file share, clear)", salvar);
    const Timing salvarBare = measure(50, [&] {
        // Inside a rolled-back transaction, so the fixed Sistema 900000 goes in afresh each run
        // and leaves RecibosVale as it was.
        bare("BEGIN");
        bare("SELECT max(Sistema) FROM RecibosVale");
        bare("INSERT INTO RecibosVale (Sistema, Ficha, nome, Text1) VALUES (900000, '900000', 'X', '35,00')");
        bare("ROLLBACK");
    });
    printRow("bare: the number and the insert", salvarBare);
    verdict("save a voucher and print its slip", salvar, salvarBare, 100);

    printHeader("Dropping the voucher number and name lists down (20 runs)");
    // A write that changes no value but does touch the table, so each drop-down finds its table
    // changed.
    const char* escrita = "UPDATE RecibosVale SET nome = nome WHERE rowid = 1";
    const auto [fichas, fichasBare] = printDropDownAfterWrite(
        vale->txtficha, escrita, "SELECT Ficha, rowid FROM RecibosVale", "voucher-number", "numbers");
    verdict("drop the voucher-number list down", fichas, fichasBare, 100);
    const auto [nomes, nomesBare] =
        printDropDownAfterWrite(vale->TXTNOME, escrita, "SELECT nome, rowid FROM RecibosVale", "name", "names");
    verdict("drop the voucher name list down", nomes, nomesBare, 100);
    // Unloads the voucher screen before the accounting screen opens.
    unloadAll();

    auto* contabil = ScreenRegistry::instance().get<FrmContabil>("frmcontabil");
    contabil->show();
    printHeader("Saving an accounting entry (50 runs)");
    const Timing lancar = measure(50, [&] {
        contabil->txthistorico->setText("BENCH");
        contabil->txtentrada->setText("150,00");
        // Called directly rather than through the toolbar, so the measure covers the save path
        // itself.
        contabil->salvar();
    });
    printRow("screen: Salvar (number, question, insert, clear)", lancar);
    const Timing lancarBare = measure(50, [&] {
        bare("BEGIN");
        bare("SELECT max(codnum) FROM caixacont");
        bare("INSERT INTO caixacont (COD, codnum, datarel, valordebito, valorcredito) VALUES ('X', 900000, "
             "'05/03/2025', '-150,00', '150,00')");
        bare("ROLLBACK");
    });
    printRow("bare: the number and the insert", lancarBare);
    verdict("save an accounting entry", lancar, lancarBare, 100);
    unloadAll();

    auto* caixa = ScreenRegistry::instance().get<FrmCaixaGeral>("frmcaixageral");
    // Stopped before the show, so the every-second refresh cannot run on its own between or during
    // the measured calls.
    caixa->Timer1->stop();
    caixa->show();
    printHeader("The day's cash refresh (200 runs)");
    int d = 0;
    const Timing refresh = measure(200, [&] {
        // Cycles through 1,000 days starting at 2024-01-01: d = 0 gives 2024-01-01, and d = 1000
        // wraps back to it.
        caixa->txtdataentrada->setDate(QDate(2024, 1, 1).addDays(d++ % 1000));
        caixa->atualizar();
    });
    printRow("screen: both totals and the balance of one day", refresh);
    const Timing refreshBare = measure(200, [&] {
        // Both views are read for one fixed date, the two totals the refresh shows.
        bare("SELECT SomaDevalorcredito FROM caixacontentrada WHERE datarel = '05/03/2025'");
        bare("SELECT SomaDevalordebito FROM caixacontsaida WHERE datarel = '05/03/2025'");
    });
    printRow("bare: the two views for one day", refreshBare);
    verdict("refresh the day's cash", refresh, refreshBare, 10);

    answer.print("The voucher and accounting screens against their aims", "the bare statements");
    unloadAll();
    // Uninstalls the prompter before BenchApp's own members are destroyed.
    Prompter::install(nullptr);
    return 0;
}
