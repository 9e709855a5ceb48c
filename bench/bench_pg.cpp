// The member register at 150,000 members on a PostgreSQL server beside the same steps on SQLite:
// opening it, loading a member by number (from the number list and through the lookup) and saving
// a new member. Times in milliseconds.
//
//   ORVELA_BENCH_PGHOST=<socket folder or host> [ORVELA_BENCH_PGPORT=..] [ORVELA_BENCH_PGUSER=..]
//   bench_pg [members] [runs]      (default 150000 members, 30 runs of each step)
//
// The server part makes a database of its own and drops it at the end (ORVELA_BENCH_KEEP=1 keeps it);
// without a server it is skipped.
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "lib/server.h"
#include "lib/serverbare.h"
#include "members/frmlocmembro.h"
#include "members/frmmembros.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include <QApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

using namespace orv;
using namespace orv::bench;

namespace {

void generate(int count)
{
    QElapsedTimer gen;
    gen.start();
    Generator g;
    g.sectors(100);
    g.congregations(3000);
    g.members(count);
    std::printf("generated 100 sectors, 3,000 congregations and %d members in %.1f s\n", count,
                gen.nsecsElapsed() / 1e9);
}

// The steps of the register, on whatever engine the settings choose.
void steps(const QString& engine, int count, int runs, PaintWatch& watch)
{
    ScreenRegistry& reg = ScreenRegistry::instance();
    FrmMembros* tela = nullptr;
    auto abrir = [&] {
        watch.painted = false;
        reg.show("Frmmembros", ShowMode::Modeless);
        tela = reg.get<FrmMembros>("Frmmembros");
        while (!watch.painted) QApplication::processEvents();
    };
    QRandomGenerator rnd(11);
    auto qualquer = [&] { return QString::number(rnd.bounded(1, count + 1)); };

    printHeader(QString("%1: the member register at %2 members (%3 runs)").arg(engine).arg(count).arg(runs));
    measure(1, abrir); // platform set-up, first connection
    unloadAll();
    printRow("open: create, load (browse, grid), show, first paint", measure(runs, abrir, unloadAll));
    abrir();
    printRow("drop down the number list (every member)", measure(3, [&] { tela->txtficha->dropDown(); }));
    QString numero;
    printRow("look-up: click on a number in the list",
             measure(
                 runs, [&] { tela->txtficha->choose(numero); }, [&] { numero = qualquer(); }));
    printRow("look-up: Localiza, number typed, ok",
             measure(
                 runs, [&] { reg.get<FrmLocMembro>("frmlocmembro")->ok(); },
                 [&] {
                     QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                     reg.show("frmlocmembro", ShowMode::Modal);
                     reg.get<FrmLocMembro>("frmlocmembro")->txtlocrecibo->setText(qualquer());
                 }));
    printRow("save: Salvar on a loaded member (number, question, insert)",
             measure(
                 runs, [&] { tela->Toolbar1->press("Salvar"); }, [&] { tela->txtficha->choose(qualquer()); }));
    unloadAll();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 150000;
    const int runs = argc > 2 ? QByteArray(argv[2]).toInt() : 30;
    BenchDataRoot root;
    LoudPrompter yes;
    Prompter::install(&yes);
    ShowOnly modal;
    ModalRunner::install(&modal);
    setScreenBoxText("frmlogin", "TXTNOME", "BENCH");
    PaintWatch watch;
    app.installEventFilter(&watch);

    generate(count);
    steps("SQLite", count, runs, watch);

    if (qEnvironmentVariable("ORVELA_BENCH_PGHOST").isEmpty()) {
        std::printf("\nno ORVELA_BENCH_PGHOST: the server part is skipped\n");
    } else {
        const QString database = QString("orvela_bench_%1").arg(QCoreApplication::applicationPid());
        if (!adminExec("CREATE DATABASE " + database +
                       " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'"))
            return 1;
        db::closeAll();
        useServerDatabase(database);
        setScreenBoxText("frmlogin", "TXTNOME", "BENCH");
        generate(count);
        db::execute(DataFile::Main, "ANALYZE");
        steps("PostgreSQL", count, runs, watch);
        db::closeAll();
        if (qEnvironmentVariable("ORVELA_BENCH_KEEP").isEmpty())
            adminExec("DROP DATABASE " + database + " WITH (FORCE)");
        else std::printf("kept the database %s\n", qPrintable(database));
    }
    ModalRunner::install(nullptr);
    Prompter::install(nullptr);
    return 0;
}
