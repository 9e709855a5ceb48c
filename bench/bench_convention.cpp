// The convention registration screen (frmtorvesan) on a large church with 20,000 registrations:
// opening the screen and dropping down its number and name lists (every registration), each
// beside the bare SQLite statements it runs. Times in milliseconds; each step must stay under
// 200 ms.
//
//   bench_convention [registrations]      (default 20000)
#include "convention/frmtorvesan.h"
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screen.h"
#include <QApplication>
#include <QElapsedTimer>

using namespace orv;
using namespace orv::bench;

int main(int argc, char** argv)
{
    // The platform plugin is chosen when QApplication is built, so the variable is set first: an
    // unset QT_QPA_PLATFORM becomes offscreen, and a set one is kept as it is.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The first argument gives the registration count; a text that is not a number parses to 0.
    const int size = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;
    BenchDataRoot root;
    YesPrompter yes;
    // Every prompt the screens raise is answered by this YesPrompter until install(nullptr)
    // removes it at the end.
    Prompter::install(&yes);
    setScreenBoxText("frmlogin", "TXTNOME", "BENCH");
    PaintWatch watch;
    // As an application-wide event filter the watch sees the paints of every widget. open clears
    // its painted flag and spins the event loop until the flag is set again, so each open is timed
    // up to the first paint.
    app.installEventFilter(&watch);

    Generator g;
    g.church();
    QElapsedTimer gen;
    gen.start();
    // Only the generation of the registrations is timed here; 3,400,000,000 ns would print as 3.4
    // s.
    g.registrations(size);
    std::printf("\n%d registrations (made in %.1f s)", size, gen.nsecsElapsed() / 1e9);

    ScreenRegistry& reg = ScreenRegistry::instance();
    FrmTorvesan* tela = nullptr;
    const auto open = [&] {
        watch.painted = false;
        reg.show("frmtorvesan", ShowMode::Modeless);
        tela = reg.get<FrmTorvesan>("frmtorvesan");
        while (!watch.painted) QApplication::processEvents();
    };
    // Fonts, style and the platform are set up once per process: a first open is left out.
    open();
    // The warm-up also drops the number list down once, before every screen is unloaded.
    tela->txtficha->dropDown();
    unloadAll();

    const int runs = 15;
    const double opening = measure(runs, open, unloadAll).median;
    const double openBare = measure(runs, [] { bare("SELECT MIN(rowid) FROM \"torvesan\""); }).median;
    // fresh unloads every screen and opens the registration screen again, so tela points at a new
    // screen. measure takes it beside each timed drop-down.
    const auto fresh = [&] {
        unloadAll();
        open();
    };
    const double number = measure(
                              runs, [&] { tela->txtficha->dropDown(); }, fresh)
                              .median;
    const double name = measure(
                            runs, [&] { tela->txtnome->dropDown(); }, fresh)
                            .median;
    const double numberBare = measure(runs, [] {
                                  bareList("SELECT \"Ficha\", rowid FROM \"torvesan\" ORDER BY \"Ficha\" COLLATE PTBR");
                              }).median;
    const double nameBare = measure(runs, [] {
                                bareList("SELECT \"nome\", rowid FROM \"torvesan\" ORDER BY \"nome\" COLLATE PTBR");
                            }).median;

    // A load by number (both screens filled, the dues screen shown), a browse step and a save.
    fresh();
    tela->txtficha->dropDown();
    // The middle number: 20000 registrations give "10000", and 20001 give 10000 too, by integer
    // division.
    const QByteArray meio = QByteArray::number(size / 2);
    // The number list was dropped down just before, so each choice loads from a filled list.
    const double load = measure(runs, [&] { tela->txtficha->choose(meio); }).median;
    const double loadBare = measure(runs, [&] {
                                bare("SELECT rowid, * FROM \"torvesan\" WHERE \"Ficha\" = ? ORDER BY rowid LIMIT 1", {},
                                     {meio.constData()});
                            }).median;
    const double step = measure(runs, [&] { tela->toolbar("Proximo"); }).median;
    const double stepBare = measure(runs, [] {
                                bare("SELECT rowid, * FROM \"torvesan\" WHERE rowid > ? ORDER BY rowid LIMIT 1", {2});
                            }).median;
    // Each run goes through Novo, puts 1 in the TXTREGNUM box and saves.
    const double save = measure(runs, [&] {
                            tela->toolbar("Novo");
                            tela->form().setText("TXTREGNUM", "1");
                            tela->toolbar("Salvar");
                        }).median;
    const double saveBare = measure(runs, [&] {
                                // The bare row is inserted with this number and deleted by it in
                                // the same run. With 20000 registrations, n is 200001.
                                const qint64 n = size * 10 + 1;
                                bare("SELECT MAX(\"Sistema\") FROM \"torvesan\"");
                                bare("INSERT INTO \"torvesan\" (\"Sistema\", \"Ficha\") VALUES (?, '0')", {n});
                                bare("DELETE FROM \"torvesan\" WHERE \"Sistema\" = ?", {n});
                            }).median;

    Table t;
    // Each verdict compares the median with its aim: an opening median of 180 passes, and one of
    // 210 does not.
    t.add("open the registration screen (create, browse, show, paint)", opening, openBare, "under 200 ms",
          opening < 200);
    t.add("number list, first drop-down (vs its bare read)", number, numberBare, "under 200 ms", number < 200);
    t.add("name list, first drop-down (vs its bare read)", name, nameBare, "under 200 ms", name < 200);
    t.add("load by number, both screens (vs its bare read)", load, loadBare, "under 100 ms", load < 100);
    t.add("browse step, both screens (vs its bare read)", step, stepBare, "under 100 ms", step < 100);
    t.add("save a registration (vs a bare number and insert)", save, saveBare, "under 100 ms", save < 100);
    t.print(QString("%1 registrations, %2 runs each").arg(size).arg(runs),
            "the bare statements the step runs (lists: statement stepped, texts copied out)");
    unloadAll();
    Prompter::install(nullptr);
    return 0;
}
