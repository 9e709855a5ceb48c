// Ctrl+End in every grid that reads its rows a page at a time, at a large headquarters' sizes: 600 congregations,
// 600,000 members, 1,000,000 payables and receivables, 1,000,000 cash-book lines, 200,000 monthly reports,
// 100,000 cheques, 100,000 statement lines, 5,000 payroll cards and 10,000 ministers. For each grid: its screen
// opened (and listed, where the user lists it) up to the grid painted, beside its first page's statement; and
// Ctrl+End from its first row, pressed as the user presses it until the current row is the last, up to that
// row painted, beside the grid's statements for it (the rows counted, the last page). Screen and statements
// run in pairs whose order alternates. The answer sets each grid's Ctrl+End against the cash book's on a common
// history text, which reached its end in one press before the others did. Times in milliseconds.
//
//   bench_gridends [pairs] [screens]   (default 9 pairs; screens: registry names separated by commas, default
//                                       every one)
//
// On SQLite data files generated in a temporary folder; ORVELA_BENCH_SQLITEDIR=<folder> keeps them there for
// the next run. With ORVELA_BENCH_PGHOST (and ORVELA_BENCH_PGPORT, ORVELA_BENCH_PGUSER) on a database of that
// server, generated and dropped at the end unless ORVELA_BENCH_KEEP=1; ORVELA_BENCH_PGDATABASE=<name> uses a kept
// one as it is. ORVELA_BENCH_SCALE=<fraction> generates a fraction of the sizes (a quick trial).
#include "lib/benchkit.h"
#include "lib/compare.h"
#include "lib/generator.h"
#include "lib/largedata.h"
#include "lib/measure.h"
#include "lib/replay.h"
#include "lib/server.h"
#include "lib/steps.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <functional>

using namespace orv;
using namespace orv::bench;

namespace {

void generate(Generator& g, const std::function<int(int)>& n)
{
    g.members(n(600000));
    g.accounts(50, 500);
    g.payables(n(1000000));
    g.fiscal(n(1000000), 5, n(100000), n(5000));
    g.ledger(n(200000));
    g.cheques(n(100000));
    g.ministers(n(10000));
}

// A grid of the program that reads in pages, and the statements it sends for its first page and for its end.
struct Grade {
    QString passo; // as the tables name it
    QString tela, grade;
    int pagina;
    QString tabela, chave, ordem; // the order: "" for the key alone
    bool descendo;
    QString condicao;
    QVariantList valores;
    // What the user does once the screen is open so that the grid lists (nothing: it lists as it opens).
    std::function<void(QWidget*)> listar = {};
    // A search: a page finds its keys first, planned for the text searched for.
    bool busca = false;
};

QString paginaSql(const Grade& g, bool descendo, int linhas)
{
    const char* dir = descendo ? " DESC" : "";
    const QString por =
        g.ordem.isEmpty() ? QString("%1%2").arg(g.chave, dir) : QString("%1%3, %2%3").arg(g.ordem, g.chave, dir);
    if (g.busca)
        return QString("SELECT %1, * FROM \"%2\" WHERE %1 IN (SELECT %1 FROM \"%2\" WHERE (%3) ORDER BY %4 LIMIT %5) "
                       "ORDER BY %4")
            .arg(g.chave, g.tabela, g.condicao, por)
            .arg(linhas);
    return QString("SELECT %1, * FROM \"%2\" WHERE (%3) ORDER BY %4 LIMIT %5")
        .arg(g.chave, g.tabela, g.condicao, por)
        .arg(linhas);
}

// The cash book, which reached its end in one press before the other grids did: every line, and the lines
// whose history holds a common text (one in eight), the reference of the others.
constexpr const char* kCaixaTodas = "frmfiscal, \"Todas\"";
constexpr const char* kCaixaBusca = "frmfiscal, \"DIZIMO\"";

QList<Grade> grades()
{
    const QVariantList saida{"%Saida%"};
    const bool servidor = db::engine() == db::Engine::Postgres;
    QList<Grade> l{
        {kCaixaTodas, "frmfiscal", "DBGrid1", 200, "caixa", "cod", "data", true, "cod > 0", {}},
        {kCaixaBusca, "frmfiscal", "DBGrid1", 200, "caixa", "cod", servidor ? "sort_key(historico)" : "historico", true,
         "historico LIKE ? ESCAPE '\\'", QVariantList{"%DIZIMO%"},
         [](QWidget* tela) {
             setScreenBoxText("frmfiscal", "txtlochistorico", "DIZIMO");
             tela->findChild<QAbstractButton*>("Command13")->click();
         },
         true},
        {"frmpagar", "frmpagar", "DBGrid1", 200, "pagar", "rowid", "vencimento", true, "Tipo LIKE ? ESCAPE '\\'",
         saida},
        {"frmreceber",
         "frmreceber",
         "DBGrid1",
         200,
         "pagar",
         "rowid",
         "vencimento",
         true,
         "Tipo LIKE ? ESCAPE '\\'",
         {"%Entrada%"}},
        {"frmlancamentosdiarios", "frmlancamentosdiarios", "DBGrid1", 200, "pagar", "rowid", "vencimento", false,
         "tipoID = 0 AND pago = 0 AND vencimento >= ? AND vencimento <= ?", QVariantList{"2024-01-01", "2026-12-31"},
         [](QWidget* tela) {
             // "PROGRAMADO", then the period of every payable.
             tela->findChild<QAbstractButton*>("Option4")->click();
             QWidget* periodo = ScreenRegistry::instance().loaded("FRMPERIODO");
             for (const auto& [caixa, data] : {std::pair{"dtinicial", "01/01/2024"}, {"dtfinal", "31/12/2026"}})
                 setScreenBoxText("FRMPERIODO", caixa, data);
             periodo->findChild<QAbstractButton*>("Command3")->click();
         }},
        {"frmlancamentos", "frmlancamentos", "DBGrid1", 200, "Lanc", "NumLanc", "", false, "1 = 1", {}},
        {"frmexcluirLanc", "frmexcluirLanc", "DBGrid1", 200, "Lanc", "NumLanc", "", false, "1 = 1", {}},
        {"frmchequesemitidos", "frmchequesemitidos", "DBGrid1", 200, "CHEQUE", "rowid", "numero", true, "1 = 1", {}},
        {"frmconciliacao", "frmconciliacao", "DBGrid1", 200, "conciliacao", "rowid", "", false, "1 = 1", {}},
        {"FRMFOLHABRADESCO",
         "FRMFOLHABRADESCO",
         "DBGrid1",
         200,
         "folhaBRADESCOCHEQUE",
         "CODID",
         "",
         false,
         "1 = 1",
         {}},
        {"frmhistoricopastor", "frmhistoricopastor", "DBGrid1", 256, "obreiros", "rowid", "", false, "1 = 1", {}},
        {"Frmmembros",
         "Frmmembros",
         "DBGrid1",
         256,
         "membros",
         "Sistema",
         "",
         false,
         "usuario LIKE ? ESCAPE '\\'",
         {"%USUARIO%"}},
    };
    return l;
}

// The screen opened, and listed as the user lists it, up to its grid painted.
QTableView* abrir(const Grade& g, WindowPaints& windows)
{
    windows.names.clear();
    ScreenRegistry::instance().show(g.tela, ShowMode::Modeless);
    QWidget* tela = waitForWindow(g.tela, windows);
    if (!tela) return nullptr;
    auto* grade = tela->findChild<QTableView*>(g.grade);
    if (g.listar) untilPainted(grade->viewport(), [&] { g.listar(tela); });
    return grade;
}

void steps(int runs, const QStringList& only, Table& answer, Table& pairs)
{
    WindowPaints windows;
    qApp->installEventFilter(&windows);
    const Replay replay;
    // As the program reads: its pages with generic plans, a search's planned for the text searched for; its
    // counts planned for their values, not compiled.
    replay.server("SET plan_cache_mode = force_generic_plan");
    const auto ler = [&replay](const QString& sql, const QVariantList& values, bool planejado, bool explicar) {
        if (planejado) replay.server("SET plan_cache_mode = force_custom_plan; SET jit = off");
        if (explicar) replay.plan(sql, values);
        else replay(sql, values);
        if (planejado) replay.server("RESET jit; SET plan_cache_mode = force_generic_plan");
    };
    double caixa = 0; // the cash book's Ctrl+End on its search, the reference of the others
    for (const Grade& g : grades()) {
        if (!only.isEmpty() && !only.contains(g.tela) && g.tela != "frmfiscal") continue;
        printHeader(QString("%1, %2 (%3 pairs)").arg(g.passo, g.tabela).arg(runs));
        QTableView* grade = nullptr;
        const auto aberta = measurePaired(
            runs, [&] { grade = abrir(g, windows); },
            [&] { ler(paginaSql(g, g.descendo, g.pagina), g.valores, g.busca, false); }, unloadAll);
        printPair("first page: screen opened, grid painted", aberta);
        pairs.add(g.passo + ": first page", aberta.first.median, aberta.second.median, "< 300",
                  aberta.first.median < 300);
        // From the first row, as the grid lists it.
        const auto doInicio = [&] {
            unloadAll();
            grade = abrir(g, windows);
            grade->setFocus();
            grade->setCurrentIndex(grade->model()->index(0, grade->columnAt(0)));
            QApplication::processEvents();
        };
        doInicio();
        toTheEnd(grade);
        const int linhas = grade->model()->rowCount();
        const int ultimas = linhas % g.pagina ? linhas % g.pagina : g.pagina;
        const QString contagem = QString("SELECT count(*) FROM \"%1\" WHERE (%2)").arg(g.tabela, g.condicao);
        ler(paginaSql(g, g.descendo, g.pagina), g.valores, g.busca, true);
        ler(contagem, g.valores, true, true);
        ler(paginaSql(g, !g.descendo, ultimas), g.valores, g.busca, true);
        int presses = 0;
        const auto fim = measurePaired(
            runs, [&] { presses = toTheEnd(grade); },
            [&] {
                ler(contagem, g.valores, true, false);
                ler(paginaSql(g, !g.descendo, ultimas), g.valores, g.busca, false);
            },
            doInicio);
        printPair(QString("Ctrl+End: row %1 painted (%2 presses)").arg(linhas).arg(presses), fim);
        const QString passo = QString("%1: Ctrl+End to row %2").arg(g.passo).arg(linhas);
        pairs.add(passo, fim.first.median, fim.second.median, "< 300", fim.first.median < 300);
        unloadAll();
        if (g.passo == kCaixaBusca) caixa = fim.first.median;
        if (g.tela == "frmfiscal") continue;
        if (db::engine() == db::Engine::Postgres) answer.addRatio(passo, fim.first.median, caixa, 1.0);
        else answer.add(passo, fim.first.median, caixa, "< 300", fim.first.median < 300);
    }
    qApp->removeEventFilter(&windows);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 9;
    const QStringList only = argc > 2 ? QString(argv[2]).split(',') : QStringList();
    BenchDataRoot root;
    LoudPrompter yes;
    Prompter::install(&yes);
    ShowOnly modal;
    ModalRunner::install(&modal);
    {
        const LargeData data(generate, "pagar");
        if (!data.ready()) return 1;
        Table answer, pairs;
        steps(runs, only, answer, pairs);
        const bool server = data.server();
        pairs.print(server ? "Every paged grid on the server, beside its statements"
                           : "Every paged grid on SQLite, beside its statements",
                    server ? "the step's statements replayed on the server through a plain connection, every row read"
                           : "the step's statements straight on the SQLite handle, every row read");
        answer.print(
            server ? "Ctrl+End on the server against the cash book's" : "Ctrl+End on SQLite against its aim",
            "the cash book's Ctrl+End on \"DIZIMO\" (125,000 of 1,000,000 lines), one press before this change too");
    }
    ModalRunner::install(nullptr);
    Prompter::install(nullptr);
    return 0;
}
