// Opening the congregation register with its lists filled, one browse step and one save,
// each beside the bare SQLite statements it runs, on a church of 100 sectors and 3,000
// congregations. Times in milliseconds.
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "platform/db/database.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include "structure/frmcongregacao.h"
#include <QApplication>
#include <QComboBox>
#include <QSqlDriver>
#include <sqlite3.h>

using namespace orv;
using namespace orv::bench;

namespace {

} // namespace

int main(int argc, char** argv)
{
    // The platform is chosen before QApplication reads it: offscreen unless the caller set one.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    YesPrompter yes;
    // The yes-prompter answers the question Salvar asks; it is uninstalled at the end, before it
    // goes out of scope.
    Prompter::install(&yes);

    // The widget cost of opening the register and of refilling its lists: the same steps on a
    // tiny church (2 sectors, 10 congregations), so that it leaves out the screen's own data load.
    auto openWithLists = [] {
        auto* t = ScreenRegistry::instance().get<FrmCongregacao>("frmcongregacao");
        t->show();
        t->txtnomecomp->dropDown();
        t->txtsetor->dropDown();
        t->txtsetornome->dropDown();
        return t;
    };
    Timing openWidget, listsWidget;
    {
        // The tiny church lives only in this block; the full-size data root below replaces it once
        // the widget costs are taken.
        BenchDataRoot tiny;
        Generator small;
        small.church({2, 10});
        // An untimed open and unload first, so process set-up stays out of openWidget.
        openWithLists();
        unloadAll();
        openWidget = measure(50, openWithLists, unloadAll);
        // The screen stays open for the list refills and is unloaded after them.
        FrmCongregacao* t = openWithLists();
        listsWidget = measure(20, [&] {
            // Each table touched first, so that each list is read again as after a change.
            bare("UPDATE congregacao SET cod2 = cod2 WHERE rowid = 1");
            bare("UPDATE setor SET setor = setor WHERE rowid = 1");
            t->txtnomecomp->dropDown();
            t->txtsetor->dropDown();
            t->txtsetornome->dropDown();
        });
        unloadAll();
    }
    BenchDataRoot root;

    QElapsedTimer gen;
    gen.start();
    Generator g;
    g.church();
    std::printf("generated 100 sectors and 3,000 congregations in %.0f ms\n", gen.nsecsElapsed() / 1e6);

    // Each step: the screen, the bare statements it runs, and the widget work alone; the aim is
    // screen <= 2 x bare + widget, and no step above 100 ms.
    Table answer;
    // verdicts picks the step name by count modulo 4, so the four verdict calls must come in the
    // order of steps.
    int verdicts = 0;
    auto verdict = [&](const Timing& screen, const Timing& bare, const Timing& widget) {
        static const char* steps[] = {"open the register, lists filled", "refill the 3 lists after a change",
                                      "Proximo (one browse step)", "Salvar a new congregation"};
        // For example, with a bare median of 3 ms and a widget median of 4 ms the aim is 10 ms; a
        // screen median of 9 ms passes only if its worst run is also under 100 ms.
        const double aim = 2 * bare.median + widget.median;
        answer.add(steps[verdicts++ % 4], screen.median, aim, "ratio <= 1, worst < 100",
                   screen.median <= aim && screen.worst < 100);
    };

    // Fonts, style and the platform are set up once per process; in the program the login and the
    // main window have done it before any register opens. A first open measures it apart.
    FrmCongregacao* tela = nullptr;
    const Timing first = measure(1, [&] {
        tela = ScreenRegistry::instance().get<FrmCongregacao>("frmcongregacao");
        tela->show();
        tela->txtnomecomp->dropDown();
        tela->txtsetor->dropDown();
        tela->txtsetornome->dropDown();
    });
    // Unloaded so the 50 timed opens begin, as each later one does, with no screen loaded.
    unloadAll();
    printHeader("Opening the register with its three lists filled (50 runs)");
    printRow("first open in the process (platform set-up included)", first);
    const Timing open = measure(
        50,
        [&] {
            tela = ScreenRegistry::instance().get<FrmCongregacao>("frmcongregacao");
            tela->show();
            tela->txtnomecomp->dropDown();
            tela->txtsetor->dropDown();
            tela->txtsetornome->dropDown();
        },
        unloadAll);
    printRow("screen: create, load, show, fill the 3 lists", open);
    // The four statements are the first row's rowid and the three list reads.
    const Timing openBare = measure(50, [] {
        bare("SELECT MIN(rowid) FROM \"congregacao\"");
        bare("SELECT \"congregacao\", rowid FROM \"congregacao\" ORDER BY rowid");
        bare("SELECT \"codset\", codset FROM \"setor\" ORDER BY rowid");
        bare("SELECT \"setor\", codset FROM \"setor\" ORDER BY rowid");
    });
    printRow("bare: the 4 statements", openBare);
    printRow("widget: the same step on a tiny church", openWidget);
    verdict(open, openBare, openWidget);
    tela = ScreenRegistry::instance().get<FrmCongregacao>("frmcongregacao");
    // Lists dropped down with their tables unchanged; set beside the next figure, the gap is what
    // the refill costs.
    const Timing listsSame = measure(20, [&] {
        tela->txtnomecomp->dropDown();
        tela->txtsetor->dropDown();
        tela->txtsetornome->dropDown();
    });
    printRow("screen: the 3 lists dropped down again, tables unchanged", listsSame);
    const Timing lists = measure(20, [&] {
        bare("UPDATE congregacao SET cod2 = cod2 WHERE rowid = 1");
        bare("UPDATE setor SET setor = setor WHERE rowid = 1");
        tela->txtnomecomp->dropDown();
        tela->txtsetor->dropDown();
        tela->txtsetornome->dropDown();
    });
    printRow("screen: refill the 3 lists after a change to their tables", lists);
    const Timing listsBare = measure(20, [] {
        bare("SELECT \"congregacao\", rowid FROM \"congregacao\" ORDER BY rowid");
        bare("SELECT \"codset\", codset FROM \"setor\" ORDER BY rowid");
        bare("SELECT \"setor\", codset FROM \"setor\" ORDER BY rowid");
    });
    printRow("bare: the 3 statements", listsBare);
    printRow("widget: the same step on a tiny church", listsWidget);
    verdict(lists, listsBare, listsWidget);

    printHeader("One browse step, Proximo (1,000 runs over the table)");
    unloadAll();
    tela = ScreenRegistry::instance().get<FrmCongregacao>("frmcongregacao");
    tela->show();
    // 1,000 presses from the first row stay within the 3,000 congregations, so each one is a real
    // step.
    const Timing step = measure(1000, [&] { tela->Toolbar1->press("Proximo"); });
    printRow("screen: Proximo (statement and 26 boxes shown)", step);
    qint64 pos = 0;
    const Timing stepBare = measure(1000, [&] {
        // pos walks up from 1 so each bare read is the next row, like each press.
        bare("SELECT rowid AS orvela_rowid, * FROM \"congregacao\" WHERE rowid > ? ORDER BY rowid ASC LIMIT 1",
             {++pos});
    });
    printRow("bare: the statement", stepBare);
    // Two stored rows shown in turn, so every showRow puts different values into the boxes.
    const QSqlRecord rows[] = {*tela->form().rowAt(1500), *tela->form().rowAt(1501)};
    int flip = 0;
    const Timing stepWidget = measure(1000, [&] { tela->form().showRow(rows[++flip % 2]); });
    printRow("widget: the 26 boxes given the row", stepWidget);
    verdict(step, stepBare, stepWidget);
    tela->txtnomecomp->dropDown();
    // The list was dropped down just before, so each choose picks from a filled list.
    const Timing choose = measure(200, [&] { tela->txtnomecomp->choose(tela->txtnomecomp->itemText(1500)); });
    printRow("screen: choose a name from the list (row shown)", choose);

    printHeader("One save, Salvar of a new congregation (200 runs)");
    // code rises on each fill, so every save carries a new name and cod2.
    qint64 code = 100000;
    auto fill = [&] {
        setBoxText(tela->txtnomecomp, "NOVA " + QString::number(code));
        tela->txtcod2->setText(QString::number(code++));
        setBoxText(tela->txtsetor, "7");
    };
    const Timing save = measure(
        200, [&] { tela->Toolbar1->press("Salvar"); }, fill);
    printRow("screen: Salvar (question, dots, insert, clear)", save);
    const Timing saveBare = measure(200, [&] {
        bare("BEGIN IMMEDIATE");
        // 25 columns and 25 placeholders; the same code goes to cod2 and COD, and 2 + 23 covers
        // all 25.
        bare(("INSERT INTO \"congregacao\" (\"cod2\", \"COD\", \"congregacao\", \"End\", \"bairro\", \"cidade\", "
              "\"uf\", "
              "\"cep\", \"Tel\", \"Ponto\", \"Salao\", \"Situacao\", \"Horario\", \"setor\", \"SETORNOME\", "
              "\"dirigente\", \"Ficha\", \"fichatxt\", \"direndereco\", \"dirbairro\", \"dircidade\", \"diruf\", "
              "\"dirtel\", \"dircpf\", \"dirnascimento\") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             {code, code}, 23);
        // These rows are committed, so code must move on for the next run's insert to be new.
        ++code;
        bare("COMMIT");
    });
    printRow("bare: BEGIN IMMEDIATE, INSERT, COMMIT", saveBare);
    const Timing saveWidget = measure(
        200,
        [&] {
            // The widget side of the save is the dots put into empty boxes and the clear, with the
            // boxes filled again between runs.
            tela->form().putInsertDefaults();
            tela->form().clear();
        },
        fill);
    printRow("widget: dots into the empty boxes, then clear", saveWidget);
    verdict(save, saveBare, saveWidget);
    const Timing novo = measure(200, [&] { tela->Toolbar1->press("Novo"); });
    printRow("screen: Novo (clear, next number)", novo);
    // The bare figure for Novo is the maximum COD read that gives the next number.
    const Timing novoBare = measure(200, [] { bare("SELECT MAX(\"COD\") FROM \"congregacao\""); });
    printRow("bare: SELECT MAX(COD)", novoBare);

    answer.print("The congregation register against its aims", "2 x the bare statements + the widget cost");
    std::printf("\nThe congregation list report to PDF is not measured here: it runs through the report engine.\n");
    unloadAll();
    Prompter::install(nullptr);
    return 0;
}
