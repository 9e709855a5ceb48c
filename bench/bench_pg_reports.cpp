// The reports and the cash book of a large headquarters on a PostgreSQL server: 600 congregations,
// 600,000 members, 1,000,000 cash-book lines and a report of 100,000 rows. Each step is timed as the
// user waits for it (the preview shown and its first page painted, a page turned, the grid filled and
// painted) beside the statement it runs replayed on the server through a plain connection, in pairs
// whose order alternates. Times in milliseconds.
//
//   ORVELA_BENCH_PGHOST=<socket folder or host> [ORVELA_BENCH_PGPORT=..] [ORVELA_BENCH_PGUSER=..]
//   bench_pg_reports [runs] [groups]   (default 9 pairs a step; groups, separated by commas: members, cashbook,
//                                       preview, ledger, last; default every one)
//
// The data are generated into a database of its own (some minutes), dropped at the end unless
// ORVELA_BENCH_KEEP=1; ORVELA_BENCH_PGDATABASE=<name> uses a database such a run kept, as it is.
// ORVELA_BENCH_SCALE=<fraction> generates a fraction of the sizes (a quick trial). Without ORVELA_BENCH_PGHOST
// the same steps run on SQLite data files generated in a temporary folder, beside their statements there.
#include "common/reportrun.h"
#include "fiscal/frmfiscal.h"
#include "lib/benchkit.h"
#include "lib/compare.h"
#include "lib/generator.h"
#include "lib/largedata.h"
#include "lib/lancamentos.h"
#include "lib/measure.h"
#include "lib/replay.h"
#include "lib/server.h"
#include "lib/steps.h"
#include "members/frmrelmembros.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "platform/report/definition.h"
#include "platform/report/preview.h"
#include "platform/report/source.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include <QAction>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSet>
#include <QTableView>

using namespace orv;
using namespace orv::bench;

namespace {

// What the driver says while the steps run: a statement freed on a connection already closed is a fault.
int g_unfreed = 0;
QtMessageHandler g_previousHandler = nullptr;
void countWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.contains("Unable to free statement")) ++g_unfreed;
    if (g_previousHandler) g_previousHandler(type, context, text);
}

void generate(Generator& g, const std::function<int(int)>& n)
{
    g.members(n(600000));
    g.accounts(50, 500);
    g.fiscal(n(1000000), 5, 0, 0);
    makeLancamentos(100000);
    std::printf("generated 600 congregations, %d members, %d cash-book lines and 100,000 report rows\n", n(600000),
                n(1000000));
}

const char* kMembrosCong = "SELECT Sistema, nome, endereco, n, bairro, fone, nascido, IGREJA FROM membros%1 "
                           "ORDER BY IGREJA, nome, rowid LIMIT 100";
const char* kCaixa = "SELECT cod, %1, cod, data, conta, historico, entrada, saida, descricao2, codcongtxt, "
                     "congregacao, codhis, dataconf, cod, usuario, DESCRICAOGRUPO FROM caixa WHERE %2 "
                     "ORDER BY %1 DESC, cod DESC LIMIT 200";
// A search's page: its keys first, then its lines.
const char* kBusca = "SELECT cod, %1, cod, data, conta, historico, entrada, saida, descricao2, codcongtxt, "
                     "congregacao, codhis, dataconf, cod, usuario, DESCRICAOGRUPO FROM caixa WHERE cod IN "
                     "(SELECT cod FROM caixa WHERE %2 ORDER BY %1 DESC, cod DESC LIMIT 200) ORDER BY %1 DESC, cod DESC";
// What the search's grid sends to reach its end: the lines counted, then the last page read from the
// end up, its keys first; and for a page the scroll bar is dropped on in the middle, that page counted
// from the nearer end. %1 is the order as the engine sorts it, %3 the direction, %4 the lines, %5 those
// skipped.
const char* kContagem = "SELECT count(*) FROM \"caixa\" WHERE (%1)";
const char* kBuscaPagina = "SELECT cod, %1, cod, data, conta, historico, entrada, saida, descricao2, codcongtxt, "
                           "congregacao, codhis, dataconf, cod, usuario, DESCRICAOGRUPO FROM caixa WHERE cod IN "
                           "(SELECT cod FROM caixa WHERE (%2) ORDER BY %1%3, cod%3 LIMIT %4 OFFSET %5) "
                           "ORDER BY %1%3, cod%3";

using AddRow = std::function<void(const QString&, const std::pair<Timing, Timing>&, double)>;

// The preview window a report run opened, its actions by their captions and the label its page is painted in.
struct PreviewWindow {
    QWidget* window = nullptr;
    QHash<QString, QAction*> actions;
    QLabel* page = nullptr;
    explicit PreviewWindow(QWidget* w) : window(w)
    {
        if (!w) return;
        for (QAction* a : w->findChildren<QAction*>()) actions.insert(a->text(), a);
        for (QLabel* l : w->findChildren<QLabel*>())
            if (!l->pixmap().isNull()) page = l;
    }
    // The action pressed, up to the page it shows painted.
    void press(const QString& action) const
    {
        untilPainted(page, [&] { actions.value(action)->trigger(); });
    }
};

// The analytic cash ledger of every congregation for a year, as the report engine runs it for the cash
// reports' screen: the preview window shown with its first page painted, beside the report's statement
// replayed for its first batch of rows.
void ledgerSteps(int runs, WindowPaints& windows, const Replay& replay, const AddRow& add)
{
    printHeader(QString("The cash ledger of every congregation for a year: first page (%1 pairs)").arg(runs));
    const QString arquivo = "C:\\orvela\\CaixaSomaRAZAOANALITICOcong.rpt";
    const QString formula = "{caixa.data} >= Date(2022,1,1) and {caixa.data} <= Date(2022,12,31)";
    const auto rel = report::Prepared::make(report::Definition::load(arquivo), formula);
    QWidget* preview = nullptr;
    add("cash ledger of every congregation, a year: first page",
        measurePaired(
            runs,
            [&] {
                windows.names.clear();
                RunReport({arquivo, formula, {}, 0, {}});
                preview = waitForWindow("visualizacao", windows);
            },
            [&] { replay(rel.statement() + " LIMIT 100", rel.selection().values); },
            [&] {
                closeWindow(preview);
                preview = nullptr;
            }),
        300);
    closeWindow(preview);
}

// The member reports' "Última" (600,000 members, every page laid out): "Geral" and by congregation (every
// member), from the preview shown to its last page painted, beside the report's statement replayed whole.
void memberLastPageSteps(int runs, WindowPaints& windows, const Replay& replay, const AddRow& add)
{
    printHeader(QString("The member reports' \"Última\" (%1 pairs)").arg(runs));
    ScreenRegistry& reg = ScreenRegistry::instance();
    reg.show("frmrelmembros", ShowMode::Modeless);
    auto* rel = reg.get<FrmRelMembros>("frmrelmembros");
    QApplication::processEvents();
    rel->txtnomecomp->setEditText({});
    for (const auto& [passo, botao, arquivo] :
         {std::tuple{QString("member report \"Geral\": \"Última\""), rel->cmdgeral,
                     QString("C:\\orvelarel\\Relmembrosgeral.rpt")},
          std::tuple{QString("member report by congregation, every member: \"Última\""), rel->Command1,
                     QString("C:\\orvelarel\\Relmembroscong.rpt")}}) {
        const auto relatorio = report::Prepared::make(report::Definition::load(arquivo), {});
        std::unique_ptr<PreviewWindow> preview;
        const auto abrir = [&, botao = botao] {
            if (preview) closeWindow(preview->window);
            windows.names.clear();
            botao->click();
            preview = std::make_unique<PreviewWindow>(waitForWindow("visualizacao", windows));
        };
        add(passo,
            measurePaired(
                runs, [&] { preview->press("Última"); }, [&] { replay(relatorio.statement()); }, abrir),
            6000);
        closeWindow(preview->window);
    }
    unloadAll();
}

void steps(int runs, const QString& only, Table& answer)
{
    const auto wanted = [&only](const char* group) { return only.isEmpty() || only.split(',').contains(group); };
    ScreenRegistry& reg = ScreenRegistry::instance();
    WindowPaints windows;
    qApp->installEventFilter(&windows);
    const Replay replay;
    const auto add = [&](const QString& step, const std::pair<Timing, Timing>& t, double aim) {
        printPair(step, t);
        answer.add(step, t.first.median, t.second.median,
                   QString("< %1 (worst %2)").arg(aim).arg(t.first.worst, 0, 'f', 0), t.first.median < aim);
    };

    // The member lists by congregation: every member, and the members of one congregation.
    if (wanted("members")) {
        printHeader(
            QString("The member report by congregation: preview shown, first page painted (%1 pairs)").arg(runs));
        reg.show("frmrelmembros", ShowMode::Modeless);
        auto* rel = reg.get<FrmRelMembros>("frmrelmembros");
        QApplication::processEvents();
        const QString umaCong =
            db::scalar(DataFile::Main, "SELECT congregacao FROM congregacao WHERE COD = 7").toString();
        for (const auto& [passo, nome, onde, valores] :
             {std::tuple{QString("member report by congregation, every member: first page"), QString(), QString(),
                         QVariantList{}},
              std::tuple{QString("member report of one congregation: first page"), umaCong,
                         QString(" WHERE (CAST(codcong AS NUMERIC) + 0) = ?"), QVariantList{7}}}) {
            QWidget* preview = nullptr;
            add(passo,
                measurePaired(
                    runs,
                    [&] {
                        windows.names.clear();
                        rel->Command1->click();
                        preview = waitForWindow("visualizacao", windows);
                    },
                    [&] { replay(QString(kMembrosCong).arg(onde), valores); },
                    [&] {
                        rel->txtnomecomp->setEditText(nome);
                        closeWindow(preview);
                        preview = nullptr;
                    }),
                300);
            closeWindow(preview);
        }
        unloadAll();

        // The cash book opened ("Todas"), then its filters, each up to the grid filled and painted.
    }
    if (wanted("cashbook")) {
        printHeader(QString("The cash book: opened, filtered (%1 pairs)").arg(runs));
        add("cash book opened, \"Todas\" (window shown, grid painted)",
            measurePaired(
                runs,
                [&] {
                    windows.names.clear();
                    reg.show("frmfiscal", ShowMode::Modeless);
                    waitForWindow("frmfiscal", windows);
                },
                [&] { replay(QString(kCaixa).arg("data", "cod > 0")); }, unloadAll),
            300);
        reg.show("frmfiscal", ShowMode::Modeless);
        auto* caixa = reg.get<FrmFiscal>("frmfiscal");
        QApplication::processEvents();
        const struct {
            const char* passo;
            QLineEdit* caixa;
            QPushButton* botao;
            QString texto, ordem, condicao;
            QVariant valor;
        } filtros[] = {
            {"history holding a common text", caixa->txtlochistorico, caixa->Command13, "DIZIMO", "historico",
             "historico LIKE ? ESCAPE '\\'", "%DIZIMO%"},
            {"history holding a rare text", caixa->txtlochistorico, caixa->Command13, "199999", "historico",
             "historico LIKE ? ESCAPE '\\'", "%199999%"},
            {"amount in holding a text", caixa->txtvrinicial, caixa->Command10, "9.9", "COALESCE(ptbr_num(entrada), 0)",
             "instr(entrada, ?) > 0", "9.9"},
            {"amount out holding a text", caixa->txtvrfinal, caixa->Command11, "9.9", "COALESCE(ptbr_num(saida), 0)",
             "instr(saida, ?) > 0", "9.9"},
        };
        for (const auto& f : filtros) {
            add(QString("cash-book filter: ") + f.passo,
                measurePaired(
                    runs, [&] { untilPainted(caixa->DBGrid1->viewport(), [&] { f.botao->click(); }); },
                    [&] { replay(QString(kBusca).arg(f.ordem, f.condicao), {f.valor}); },
                    [&] {
                        caixa->recarregar();
                        QApplication::processEvents();
                        f.caixa->setText(f.texto);
                    }),
                300);
        }
        // The lines found on a common text, taken to their last one as a user takes them (Ctrl+End), up to
        // that line painted.
        {
            const auto encontrar = [&] {
                caixa->recarregar();
                QApplication::processEvents();
                caixa->txtlochistorico->setText("DIZIMO");
                untilPainted(caixa->DBGrid1->viewport(), [&] { caixa->Command13->click(); });
                caixa->DBGrid1->setFocus();
                QApplication::processEvents();
            };
            encontrar();
            toTheEnd(caixa->DBGrid1);
            const int linhas = caixa->DBGrid1->model()->rowCount();
            const QString ordem = db::engine() == db::Engine::Postgres ? "sort_key(historico)" : "historico";
            const QString condicao = "historico LIKE ? ESCAPE '\\'";
            int presses = 0;
            add(QString("cash-book grid on \"DIZIMO\" scrolled to its end (%1 lines)").arg(linhas),
                measurePaired(
                    runs, [&] { presses = toTheEnd(caixa->DBGrid1); },
                    [&] {
                        replay(QString(kContagem).arg(condicao), {"%DIZIMO%"});
                        replay(QString(kBuscaPagina)
                                   .arg(ordem, condicao, "")
                                   .arg(linhas % 200 ? linhas % 200 : 200)
                                   .arg(0),
                               {"%DIZIMO%"});
                    },
                    encontrar),
                300);
            std::printf("(%d presses of Ctrl+End to reach line %d)\n", presses, linhas);
            // Once the grid holds every line found (scrolled past its first page), its scroll bar dropped in
            // the middle, up to the lines there painted.
            const int primeira = linhas / 2 / 200 * 200;
            const int abaixo = linhas - primeira - 200;
            add("cash-book grid on \"DIZIMO\": scroll bar dropped in the middle",
                measurePaired(
                    runs, [&] { scrollBarDropped(caixa->DBGrid1, primeira + 50); },
                    [&] {
                        // On the server that page is read along the order's index (bitmap scans off for it).
                        const bool servidor = db::engine() == db::Engine::Postgres;
                        if (servidor) replay("SELECT set_config('enable_bitmapscan', 'off', false)");
                        replay(QString(kBuscaPagina)
                                   .arg(ordem, condicao, abaixo < primeira ? "" : " DESC")
                                   .arg(200)
                                   .arg(std::min(abaixo, primeira)),
                               {"%DIZIMO%"});
                        if (servidor) replay("SELECT set_config('enable_bitmapscan', 'on', false)");
                    },
                    [&] {
                        encontrar();
                        caixa->DBGrid1->model()->fetchMore({});
                        QApplication::processEvents();
                    }),
                300);
        }
        unloadAll();

        // A report of 100,000 rows: the preview shown with its first page, "Próxima", "Última".
    }
    if (wanted("preview")) {
        printHeader(QString("A preview of 100,000 rows (%1 pairs)").arg(runs));
        const auto relatorio = report::Prepared::make(report::Definition::parse(kLancamentos, "Rellanc"), {});
        const QString linhas =
            "SELECT numlanc, codcon, datalanc, historico, valor FROM bench_lanc ORDER BY datalanc, rowid";
        report::Preview* preview = nullptr;
        QHash<QString, QAction*> keys;
        QLabel* image = nullptr;
        const auto abrir = [&] {
            windows.names.clear();
            preview = new report::Preview(relatorio, "Lançamentos");
            preview->open();
            waitForWindow("visualizacao", windows);
            keys.clear();
            for (QAction* a : preview->findChildren<QAction*>()) keys.insert(a->text(), a);
            for (QLabel* l : preview->findChildren<QLabel*>())
                if (!l->pixmap().isNull()) image = l;
        };
        const auto fechar = [&] {
            closeWindow(preview);
            preview = nullptr;
        };
        add("preview of 100,000 rows: window shown, first page painted",
            measurePaired(
                runs, abrir, [&] { replay(linhas + " LIMIT 100"); }, fechar),
            300);
        const auto tecla = [&](const QString& k) { untilPainted(image, [&] { keys.value(k)->trigger(); }); };
        add("preview of 100,000 rows: \"Próxima\"",
            measurePaired(
                runs, [&] { tecla("Próxima"); }, [&] { replay(linhas + " LIMIT 60 OFFSET 60"); },
                [&] {
                    fechar();
                    abrir();
                }),
            300);
        // Every row read and every page laid out: the report benches' aim for the last of 1,725 pages.
        add("preview of 100,000 rows: \"Última\" (1,725 pages)",
            measurePaired(
                runs, [&] { tecla("Última"); }, [&] { replay(linhas); },
                [&] {
                    fechar();
                    abrir();
                }),
            1000);
        fechar();
    }
    if (wanted("ledger")) ledgerSteps(runs, windows, replay, add);
    if (wanted("last")) memberLastPageSteps(runs, windows, replay, add);
    qApp->removeEventFilter(&windows);
}

} // namespace

int main(int argc, char** argv)
{
    g_previousHandler = qInstallMessageHandler(countWarnings);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 9;
    const QString only = argc > 2 ? QString(argv[2]) : QString(); // those groups alone
    BenchDataRoot root;
    LoudPrompter yes;
    Prompter::install(&yes);
    ShowOnly modal;
    ModalRunner::install(&modal);
    report::setErrorReporter([](const Error& e) { std::fprintf(stderr, "report: %s\n", qPrintable(e.description())); });

    {
        const LargeData data(generate, "caixa");
        if (!data.ready()) return 1;
        Table answer;
        steps(runs, only, answer);
        if (data.server()) {
            answer.print("The reports and the cash book on the server against their aims",
                         "the step's statement replayed on the server through a plain connection, every row read");
            std::printf("driver warnings of statements freed on a closed connection: %d\n", g_unfreed);
        } else {
            answer.print("The reports and the cash book on SQLite against their aims",
                         "the step's statement straight on the SQLite handle, every row read");
        }
    }
    ModalRunner::install(nullptr);
    Prompter::install(nullptr);
    return 0;
}
