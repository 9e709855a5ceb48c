// The daily cash screen over 50,000 entries and 200,000 rows of pagar: a posting (entry and its
// pagar row), the entry-number and name lists dropped down, and the period list of unpaid
// payables, each beside the bare SQLite statements. Aims (worst of the runs): 100, 200, 200 and
// 150 ms.
#include "income/frmlancamentosdiarios.h"
#include "lib/compare.h"
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "platform/db/database.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include <QApplication>
#include <QElapsedTimer>

using namespace orv;
using namespace orv::bench;

int main(int argc, char** argv)
{
    // The application object is created before the generator and the screen, which both run inside
    // it.
    BenchApp app(argc, argv);

    QElapsedTimer gen;
    gen.start();
    Generator g;
    g.church();
    g.accounts(50, 500);
    g.payables(200000);
    {
        // One transaction wraps all 50,000 inserts so they commit together at the commit below,
        // rather than each insert committing on its own.
        db::Transaction t(DataFile::Main);
        // Sistema runs from 1 to 50,000, and Ficha is the same number padded on the left to four
        // digits (7 becomes "0007", while 12345 keeps all five). Names repeat every 5,000 rows, so
        // 5001 gives "FAVORECIDO 1" again and each name appears ten times.
        for (int i = 1; i <= 50000; ++i)
            db::execute(
                DataFile::Main,
                "INSERT INTO Reciboslancamentos (Sistema, Ficha, nome, Text1, Text3) VALUES (?, ?, ?, '10', '0')",
                {i, QString::number(i).rightJustified(4, '0'), QString("FAVORECIDO %1").arg(i % 5000)});
        t.commit();
    }
    std::printf("generated 200,000 payables and 50,000 entries in %.0f ms\n", gen.nsecsElapsed() / 1e6);

    Table answer;
    // Every step is judged through addWorst, so an aim is checked against the worst run and not
    // the median.
    const auto verdict = [&](const char* step, const Timing& t, const Timing& b, double aim) {
        addWorst(answer, step, t, b, aim);
    };
    // The screen is fetched and shown once, and all of the steps below reuse it.
    auto* tela = ScreenRegistry::instance().get<FrmLancamentosDiarios>("frmlancamentosdiarios");
    tela->show();

    printHeader("Posting an outflow (50 runs)");
    // The same value and payee are set before every save, so each of the 50 runs saves from
    // identical fields.
    const Timing posting = measure(50, [&] {
        tela->Text1->setText("10,00");
        tela->txtnome->setEditText("FAVORECIDO 1");
        tela->salvar();
    });
    printRow("screen: Salvar (entry and pagar row)", posting);
    // The statements run between BEGIN and ROLLBACK, so the fixed Sistema 900000 row is undone
    // each time and the same insert can run 50 times.
    const Timing postingBare = measure(50, [&] {
        bare("BEGIN");
        bare("SELECT max(Sistema) FROM Reciboslancamentos");
        bare("INSERT INTO Reciboslancamentos (Sistema, Ficha, Text1) VALUES (900000, 'X', '1')");
        bare("INSERT INTO pagar (doc, valor) VALUES ('X', '-10,00')");
        bare("ROLLBACK");
    });
    printRow("bare: the number, the two inserts", postingBare);
    verdict("post an entry", posting, postingBare, 100);

    printHeader("Dropping the entry-number and name lists down (20 runs)");
    // This update sets nome to itself: it changes no value, but it is still a write to the table
    // before each drop-down.
    const char* escrita = "UPDATE Reciboslancamentos SET nome = nome WHERE rowid = 1";
    const auto [fichas, fichasBare] = printDropDownAfterWrite(
        tela->txtficha, escrita, "SELECT Ficha, rowid FROM Reciboslancamentos", "entry-number", "numbers");
    verdict("drop the entry-number list down", fichas, fichasBare, 200);
    const auto [nomes, nomesBare] =
        printDropDownAfterWrite(tela->txtnome, escrita, "SELECT nome, rowid FROM Reciboslancamentos", "name", "names");
    verdict("drop the name list down", nomes, nomesBare, 200);

    printHeader("The unpaid payables of one month (50 runs)");
    int m = 0;
    const Timing periodo = measure(50, [&] {
        // m walks 36 months from January 2024, one per run. The end is the last day of that month,
        // so 2024-02-01 gives 2024-02-29.
        const QDate de = QDate(2024, 1, 1).addMonths(m++ % 36);
        tela->listarProgramados(de, de.addMonths(1).addDays(-1));
    });
    printRow("screen: the period list shown", periodo);
    const Timing periodoBare = measure(50, [&] {
        // The bare statement keeps a single month, March 2025, which is one of the 36 months the
        // screen walks through.
        bare("SELECT rowid, * FROM pagar WHERE tipoID = 0 AND pago = 0 AND vencimento >= '2025-03-01' AND "
             "vencimento <= '2025-03-31' ORDER BY vencimento, rowid");
    });
    printRow("bare: the period's rows", periodoBare);
    verdict("list a period", periodo, periodoBare, 150);

    answer.print("The daily cash screen against its aims", "the bare statements");
    unloadAll();
    Prompter::install(nullptr);
    return 0;
}
