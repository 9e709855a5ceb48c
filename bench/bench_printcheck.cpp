// The check a print makes before it goes out (the screen shows the record as stored) at a large
// headquarters: by default 600,000 members and 1,000,000 receipts, the number and name lists dropped
// down (every row in them) as after a pick. Three steps, each from the press to the report's start:
//
//   - the member card by number: Cadastro de Membros, a number chosen in "Numero de Ficha",
//     "Carteira" and the authorization password (untimed), then "Tela";
//   - the member the name list shows last: the same with the last name of "Nome" chosen;
//   - a receipt chosen in the receipt screen's "Nome" list: "Relatorio" (untimed), then "RECIBO".
//
// In one process (`steps`) each step runs beside the bare statement that reads its record, in pairs whose
// order alternates. Against another build (`compare`), processes of this build and of the other run the steps
// in turn, the order alternating, each on the same data; the medians of each build's processes are set against
// each other, the other build's as the baseline. The other build is this file built in a tree of the commit
// to compare with (bench/README-printcheck.md).
//
//   bench_printcheck generate DIR [members] [receipts]
//   bench_printcheck steps DIR [runs] [step]
//   bench_printcheck compare DIR OTHER_BENCH_PRINTCHECK [alternations] [runs]
#include "common/reportrun.h"
#include "common/usuarioatual.h"
#include "income/frmrecibos.h"
#include "income/frmrelrecibozervo.h"
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "members/frmidentidade.h"
#include "members/frmmembros.h"
#include "platform/os/settings.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "shell/authorization/frmautorizacao.h"
#include "shell/usersfile.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QProcess>
#include <functional>
#include <map>
#include <optional>

using namespace orv;
using namespace orv::bench;

namespace {

const char* const kSteps[] = {
    "member card by number: Tela -> report start",
    "member the name list shows last: Tela -> report start",
    "receipt chosen in its Nome list: RECIBO -> report start",
    "member's name retyped in small letters: Tela -> report start",
};
// The last step is taken only by a build that reads a name in other case as its list's entry: another refuses
// the print, and the step is left out of its figures.
constexpr int kStepCount = 4;
constexpr int kEveryBuild = 3;

// The data of a directory: its settings file and its data files.
void useData(const QString& dir)
{
    db::closeAll();
    Settings::instance().load(QDir(dir).filePath("orvela.ini"));
    Settings::instance().set("data_root", dir);
}

// Modal windows shown and left to the bench, a window's script run first (the authorization typed).
class ScriptedShow : public ModalRunner {
public:
    std::map<QString, std::function<void(QWidget*)>> scripts;
    void runModal(QWidget* w, const QString& name) override
    {
        w->show();
        if (const auto it = scripts.find(name.toLower()); it != scripts.end()) it->second(w);
    }
};

// Every question answered Yes; the last thing said kept, to tell why a step did not go on.
class SaysYes : public YesPrompter {
public:
    QString said;
    int message(const QString& text, Buttons b, Icon i, const QString& title) override
    {
        said = text;
        return YesPrompter::message(text, b, i, title);
    }
};
SaysYes* g_said = nullptr;

// The step could not be taken: what the program said, and the end of the bench.
[[noreturn]] void stop(const char* step, const char* what)
{
    std::fprintf(stderr, "%s: %s%s%s\n", step, what, g_said && !g_said->said.isEmpty() ? ": " : "",
                 g_said ? qPrintable(g_said->said) : "");
    std::exit(1);
}

// A report run: the moment it starts, on the step's clock; nothing is drawn.
class ReportStart : public ReportRunner {
public:
    QElapsedTimer clock;
    double startedMs = -1;
    void run(const ReportRun&) override { startedMs = clock.nsecsElapsed() / 1e6; }
};

// The press, up to the report's start; -1 when it started none (a refusal).
double toReportStart(ReportStart& report, const std::function<void()>& press)
{
    report.startedMs = -1;
    report.clock.start();
    press();
    return report.startedMs;
}

// The same, in a run of a step that must print.
void mustStart(ReportStart& report, const std::function<void()>& press, const char* step)
{
    if (toReportStart(report, press) < 0) stop(step, "no report started");
}

void chooseRow(SortedCombo* list, int row)
{
    list->setCurrentIndex(row);
    emit list->activated(row);
}

int generate(const QString& dir, int members, int receipts)
{
    QDir().mkpath(dir);
    useData(dir);
    QElapsedTimer took;
    took.start();
    Generator g;
    g.treasury(members, receipts, 1);
    shell::createUser("BENCH", "BENCH", "bench", "bench", shell::rightNames());
    settle();
    std::printf("generated %d members and %d receipts in %s in %.0f s\n", members, receipts, qPrintable(dir),
                took.nsecsElapsed() / 1e9);
    db::closeAll();
    return 0;
}

// The steps on the directory's data (or the one asked, `only`), `runs` pairs each; prints each step's medians as
// "STEP i screen bare worst" for `compare`, and the table.
int steps(const QString& dir, int runs, int only)
{
    const auto wanted = [only](int step) { return only < 0 || only == step; };
    useData(dir);
    SaysYes yes;
    g_said = &yes;
    Prompter::install(&yes);
    ScriptedShow modal;
    ModalRunner::install(&modal);
    ReportStart report;
    ReportRunner::install(&report);
    setScreenBoxText("frmlogin", "TXTNOME", "BENCH");
    if (const auto u = shell::findUser("BENCH")) UsuarioLogado::atual().entrar(u->nomefunc, QString::number(u->funcid));
    modal.scripts["frmlogin2"] = [](QWidget* w) {
        auto* d = static_cast<FrmAutorizacao*>(w);
        d->txtSenha->setText("bench");
        d->cmdOK->click();
    };
    auto& reg = ScreenRegistry::instance();

    Table t;
    std::optional<std::pair<Timing, Timing>> timings[kStepCount];

    // Cadastro de Membros with both lists dropped down; the card opened through Carteira.
    if (wanted(0) || wanted(1) || wanted(3)) {
        reg.show("Frmmembros", ShowMode::Modeless);
        auto* membros = reg.get<FrmMembros>("Frmmembros");
        dropDownShown(membros->txtficha);
        dropDownShown(membros->TXTNOME);
        const auto bareMember = [&] {
            const QByteArray n = membros->txtficha->currentText().toUtf8();
            bare("SELECT rowid, * FROM membros WHERE Ficha = ? ORDER BY rowid LIMIT 1", {}, {n.constData()});
        };
        // The member of a row of a list chosen (its name then retyped, when asked), the card opened through Carteira,
        // and its Tela timed; nothing when the print is refused.
        const auto card = [&](SortedCombo* list, int row, int step, bool retyped = false) {
            chooseRow(list, row);
            if (retyped) membros->TXTNOME->setEditText(membros->TXTNOME->currentText().toLower());
            FrmIdentidade* carteira = nullptr;
            modal.scripts["frmidentidade"] = [&](QWidget* w) { carteira = static_cast<FrmIdentidade*>(w); };
            membros->Toolbar1->press("Carteira");
            if (!carteira) stop(kSteps[step], "the card did not open");
            const auto tela = [&] { carteira->cmdvisualiza->click(); };
            std::optional<std::pair<Timing, Timing>> timing;
            if (toReportStart(report, tela) >= 0)
                timing = measurePaired(
                    runs, [&] { mustStart(report, tela, kSteps[step]); }, bareMember);
            carteira->close();
            modal.scripts.erase("frmidentidade");
            return timing;
        };

        // By number, a number in the middle of the list; the last name of the name list; the number again, its name
        // retyped.
        if (wanted(0)) timings[0] = card(membros->txtficha, membros->txtficha->count() / 2, 0);
        if (wanted(1)) timings[1] = card(membros->TXTNOME, membros->TXTNOME->count() - 1, 1);
        if (wanted(3)) timings[3] = card(membros->txtficha, membros->txtficha->count() / 2, 3, true);
        for (int i : {0, 1})
            if (wanted(i) && !timings[i]) stop(kSteps[i], "the print was refused");
        unloadAll();
    }

    // The receipt screen with its number and name lists dropped down, a name in the middle chosen, and its
    // print window.
    if (wanted(2)) {
        reg.show("frmrecibos", ShowMode::Modeless);
        auto* recibos = reg.get<FrmRecibos>("frmrecibos");
        dropDownShown(recibos->txtficha);
        dropDownShown(recibos->TXTNOME);
        chooseRow(recibos->TXTNOME, recibos->TXTNOME->count() / 2);
        recibos->Toolbar1->press("Relatorio");
        auto* impressao = reg.get<FrmRelReciboZervo>("frmrelreciboZervo");
        const auto bareReceipt = [&] {
            const QByteArray n = recibos->txtficha->currentText().toUtf8();
            bare("SELECT rowid, * FROM Recibos WHERE Ficha = ? ORDER BY rowid LIMIT 1", {}, {n.constData()});
            bare("SELECT COD, descricao2, referente, valor FROM Itens1 WHERE norcamento = ? ORDER BY rowid", {},
                 {n.constData()});
        };
        const auto recibo = [&] { impressao->Command1->click(); };
        timings[2] = measurePaired(
            runs, [&] { mustStart(report, recibo, kSteps[2]); }, bareReceipt);
        unloadAll();
    }

    for (int i = 0; i < kStepCount; ++i) {
        if (!wanted(i)) continue;
        if (!timings[i]) {
            t.addWithoutAim(kSteps[i], 0, 0, "refused: not taken");
            continue;
        }
        const auto& [screen, bareT] = *timings[i];
        std::printf("STEP %d %.6f %.6f %.6f\n", i, screen.median, bareT.median, screen.worst);
        t.add(kSteps[i], screen.median, bareT.median, "under 300 ms", screen.worst < 300);
    }
    t.print(QString("%1 runs in pairs with the bare statements").arg(runs),
            "the bare read of the record printed (SQLite, straight on the handle)");
    ReportRunner::install(nullptr);
    ModalRunner::install(nullptr);
    Prompter::install(nullptr);
    return 0;
}

struct Run {
    double screen[kStepCount], bare[kStepCount], worst[kStepCount];
};

bool runSteps(const QString& program, const QString& dir, int runs, Run& out)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, {"steps", dir, QString::number(runs)});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) return false;
    int seen = 0;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> w = line.split(' ');
        if (w.size() != 5 || w[0] != "STEP") continue;
        const int i = w[1].toInt();
        if (i < 0 || i >= kStepCount) continue;
        out.screen[i] = w[2].toDouble();
        out.bare[i] = w[3].toDouble();
        out.worst[i] = w[4].toDouble();
        seen += i < kEveryBuild;
    }
    return seen == kEveryBuild;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// This build against another, process by process, the order alternating.
int compare(const QString& dir, const QString& other, int alternations, int runs)
{
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<Run> mine, theirs;
    for (int a = 0; a < alternations; ++a) {
        Run m, o;
        for (Run* r : {&m, &o}) std::fill(std::begin(r->screen), std::end(r->screen), -1.0);
        const bool ok = a % 2 == 0 ? runSteps(self, dir, runs, m) && runSteps(other, dir, runs, o)
                                   : runSteps(other, dir, runs, o) && runSteps(self, dir, runs, m);
        if (!ok) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
        mine.push_back(m);
        theirs.push_back(o);
        std::printf("alternation %2d:", a + 1);
        for (int i = 0; i < kStepCount; ++i) std::printf("  %8.3f / %8.3f", m.screen[i], o.screen[i]);
        // -1: the print refused by that build.
        std::printf("\n");
        std::fflush(stdout);
    }
    Table t;
    for (int i = 0; i < kStepCount; ++i) {
        std::vector<double> a, b, worstA, worstB, bareA;
        int higher = 0;
        for (size_t k = 0; k < mine.size(); ++k) {
            if (mine[k].screen[i] < 0) continue;
            a.push_back(mine[k].screen[i]);
            worstA.push_back(mine[k].worst[i]);
            bareA.push_back(mine[k].bare[i]);
            if (theirs[k].screen[i] < 0) continue;
            b.push_back(theirs[k].screen[i]);
            worstB.push_back(theirs[k].worst[i]);
            higher += mine[k].screen[i] > theirs[k].screen[i];
        }
        if (a.empty()) continue;
        const double worst = *std::max_element(worstA.begin(), worstA.end());
        if (b.empty()) {
            t.add(QString("%1 (refused by the other build)").arg(kSteps[i]), median(a), median(bareA), "worst < 300 ms",
                  worst < 300);
            continue;
        }
        t.addRatio(QString("%1 (higher in %2 of %3)").arg(kSteps[i]).arg(higher).arg(a.size()), median(a), median(b),
                   1.2);
        t.addWithoutAim(QString("  worst run"), worst, *std::max_element(worstB.begin(), worstB.end()), "(measured)");
        t.addWithoutAim(QString("  against its bare statements"), median(a), median(bareA), "(measured)");
    }
    t.print(QString("%1 alternations of this build and %2, %3 runs of each step a process")
                .arg(alternations)
                .arg(other)
                .arg(runs),
            "the other build's median (worst: its worst run; the bare statements: this build's)");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    const auto number = [&](int i, int otherwise) { return a.size() > i ? a[i].toInt() : otherwise; };
    if (a.size() >= 3 && a[1] == "generate") return generate(a[2], number(3, 600000), number(4, 1000000));
    if (a.size() >= 3 && a[1] == "steps") return steps(a[2], number(3, 15), number(4, -1));
    if (a.size() >= 4 && a[1] == "compare") return compare(a[2], a[3], number(4, 26), number(5, 15));
    std::fprintf(stderr, "usage: bench_printcheck generate DIR [members] [receipts]\n"
                         "       bench_printcheck steps DIR [runs] [step]\n"
                         "       bench_printcheck compare DIR OTHER_BENCH_PRINTCHECK [alternations] [runs]\n");
    return 2;
}
