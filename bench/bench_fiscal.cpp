// The fiscal commission's screens over 1,000,000 cash-book lines of five entities (by default),
// 600,000 members, 500 sub-accounts, 100,000 statement lines and 5,000 payroll cards in eight
// banks: the cash-book grid's filters and orders, the cash book's member list up to its popup
// painted, the account picker, the cash reports' first page and pages turned (the analytic ledger
// of one congregation and of every congregation for a year), the statement import and the grid's
// refresh, the bank grids, the listings' first page and the payroll export, each beside the bare
// SQLite statements it runs where there is one, in pairs whose order alternates.
//
//   bench_fiscal [cash-book lines] [members]
#include "fiscal/caixadados.h"
#include "fiscal/conciliacao.h"
#include "fiscal/folhadados.h"
#include "fiscal/frmfiscal.h"
#include "platform/db/database.h"
#include "lib/compare.h"
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "lib/pages.h"
#include "platform/report/definition.h"
#include "platform/report/preview.h"
#include "platform/report/source.h"
#include "platform/ui/pagedquery.h"
#include "platform/ui/screen.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

using namespace orv;
using namespace orv::bench;

namespace {

// The cash-book grid's first page as the bare statement reads it.
const char* const kColunas = "SELECT cod, %1, cod, data, conta, historico, entrada, saida, descricao2, codcongtxt, "
                             "congregacao, codhis, dataconf, cod, usuario, DESCRICAOGRUPO FROM caixa WHERE %2 "
                             "ORDER BY %1 DESC, cod DESC LIMIT 200";

// Fills %1 with the order expression, which is both the second column and the first sort key, and
// %2 with the WHERE condition. For example, ordem "data" with the congregation-1 condition reads
// "SELECT cod, data, … WHERE codcong = 1 AND data BETWEEN … ORDER BY data DESC, cod DESC LIMIT
// 200". The result is UTF-8 bytes because printPlan and bare take a const char*.
QByteArray primeiraPagina(const QString& ordem, const QString& condicao)
{
    // The two-string arg replaces %1 and %2 in a single pass, so percent signs in the inserted
    // LIKE patterns, such as '%9.9%', are not read as further placeholders.
    return QString(kColunas).arg(ordem, condicao).toUtf8();
}

} // namespace

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);
    // QByteArray::toInt gives 0 for text that is not a number, so a bad argument generates no
    // lines instead of falling back to the default.
    const int linhas = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;
    const int membros = argc > 2 ? QByteArray(argv[2]).toInt() : 600000;
    QElapsedTimer gen;
    gen.start();
    Generator g;
    g.church({20, 300});
    g.members(membros);
    g.accounts(50, 500);
    // Generates the cash-book lines across five entities, 100,000 statement lines and 5,000
    // payroll cards, the counts the next line prints.
    g.fiscal(linhas, 5, 100000, 5000);
    db::refreshStatistics(DataFile::Main); // as the next start of the program does
    // The elapsed nanoseconds are divided by 1e9 to print whole seconds.
    std::printf("generated %d cash-book lines, %d members, 100,000 statement lines and 5,000 cards in %.0f s\n", linhas,
                membros, gen.nsecsElapsed() / 1e9);

    // Collects one verdict row per step; it is printed at the end as the summary.
    Table answer;
    // Passes only when the worst run is under aim milliseconds and the median is at most razao
    // times the bare median. With aim 300 and razao 2, a worst of 250 ms and medians of 180
    // against 100 pass, while medians of 210 against 100 fail.
    const auto dentro = [&](const char* step, const Timing& t, const Timing& b, double aim, double razao) {
        answer.add(step, t.median, b.median, QString("worst < %1, <= %2x").arg(aim).arg(razao),
                   t.worst < aim && t.median <= razao * b.median);
    };
    // For steps with no bare counterpart: the bare column is 0 and only the worst run decides.
    const auto abaixo = [&](const char* step, const Timing& t, double aim) {
        answer.add(step, t.median, 0, QString("worst < %1").arg(aim), t.worst < aim);
    };

    printHeader("Cash-book grid: first screenful of each filter and order (20 runs)");
    // The model is created without a parent, so it is deleted by hand once the filters are done.
    PagedQuery* grade = fiscal::novoModeloCaixa(nullptr);
    // Each row pairs the screen's query with a hand-written bare statement: ordem is its sort
    // expression, condicao its WHERE clause and meta the worst-time aim in milliseconds.
    const struct {
        const char* passo;
        fiscal::ConsultaCaixa consulta;
        QString ordem, condicao;
        double meta;
    } filtros[] = {
        {"history holding a common text",
         {fiscal::FiltroCaixa::Historico, "DIZIMO"},
         "historico",
         "historico LIKE '%DIZIMO%' ESCAPE '\\'",
         200},
        {"history holding a rare text",
         {fiscal::FiltroCaixa::Historico, "199999"},
         "historico",
         "historico LIKE '%199999%' ESCAPE '\\'",
         200},
        {"period of congregation 1",
         {fiscal::FiltroCaixa::Periodo, {}, QDate(2021, 1, 1), QDate(2021, 12, 31)},
         "data",
         "codcong = 1 AND data BETWEEN '2021-01-01' AND '2021-12-31'",
         100},
        {"amount in holding a text",
         {fiscal::FiltroCaixa::Entrada, "9.9"},
         "COALESCE(ptbr_num(entrada), 0)",
         "entrada LIKE '%9.9%' ESCAPE '\\'",
         200},
        {"amount out holding a text",
         {fiscal::FiltroCaixa::Saida, "9.9"},
         "COALESCE(ptbr_num(saida), 0)",
         "saida LIKE '%9.9%' ESCAPE '\\'",
         200},
        {"order by amount in", {fiscal::FiltroCaixa::OrdemEntrada}, "COALESCE(ptbr_num(entrada), 0)", "1 = 1", 100},
        {"order by amount out", {fiscal::FiltroCaixa::OrdemSaida}, "COALESCE(ptbr_num(saida), 0)", "1 = 1", 100},
    };
    for (const auto& f : filtros) {
        const QByteArray sql = primeiraPagina(f.ordem, f.condicao);
        // The query plan is printed before timing, so a slow step can be matched to the plan
        // SQLite chose.
        printPlan(sql.constData());
        const auto [t, b] = measurePaired(
            20, [&] { fiscal::listarCaixa(grade, f.consulta); }, [&] { bare(sql.constData()); });
        printPair(f.passo, t, b);
        // The verdict rests on the worst screen run alone; the bare median is shown but does not
        // decide.
        answer.add(f.passo, t.median, b.median, QString("worst < %1").arg(f.meta), t.worst < f.meta);
    }
    delete grade;

    printHeader(QString("The cash book's member list (%1 names), popup painted (10 runs)").arg(membros));
    auto* caixa = ScreenRegistry::instance().get<FrmFiscal>("frmfiscal");
    // The screen is shown and events are processed so that it is on screen before the first
    // drop-down is timed.
    caixa->show();
    QApplication::processEvents();
    // The third callable, touchTable("membros"), goes with each run, so every drop-down is timed
    // after a change to membros, as the printed label says.
    const auto [lista, listaBare] = measurePaired(
        10, [&] { dropDownShown(caixa->txtmembro); },
        [] { bareList("SELECT nome, rowid FROM membros ORDER BY rowid"); }, [] { touchTable("membros"); });
    printPair("member list after a change to membros", lista, listaBare);
    answer.add("cash book: member list, first drop-down", lista.median, listaBare.median, "worst < 300",
               lista.worst < 300);
    // Before each run the minister list txtnome2 is dropped down, which per the label empties the
    // member list, so this times the member list shown again afterwards against a 10 ms worst.
    const Timing listaOutra = measure(
        10, [&] { dropDownShown(caixa->txtmembro); }, [&] { dropDownShown(caixa->txtnome2); });
    printRow("screen: member list after the minister list emptied it", listaOutra);
    answer.add("  again after the minister list emptied it", listaOutra.median, listaBare.median, "worst < 10",
               listaOutra.worst < 10);
    unloadAll();

    printHeader("Account picker (20 runs)");
    // unloadAll goes with each run, so every open times a freshly loaded picker.
    const Timing picker = measure(
        20, [] { ScreenRegistry::instance().show("FRMPLANOCONTASFISCAL", ShowMode::Modeless); }, unloadAll);
    printRow("screen: open with the codes beginning with 0", picker);
    abaixo("open the account picker", picker, 100);
    // Opened once more, outside timing, to reach its widgets for the keyword search.
    ScreenRegistry::instance().show("FRMPLANOCONTASFISCAL", ShowMode::Modeless);
    QWidget* p = ScreenRegistry::instance().loaded("FRMPLANOCONTASFISCAL");
    // The keyword stays in the box, so each of the 20 clicks repeats the same search for
    // "ALUGUEL".
    setBoxText(findBox(p, "txtgerente"), "ALUGUEL");
    auto* pesquisar = qobject_cast<QAbstractButton*>(findBox(p, "Command4"));
    const Timing busca = measure(20, [&] { pesquisar->click(); });
    printRow("screen: \"Pesquisar Agora\"", busca);
    abaixo("keyword search of the picker", busca, 100);
    unloadAll();

    printHeader("The analytic ledger for a year: first page, the next, the last (3 runs)");
    // The two formulas cover the same year of 2022; the first also restricts to codcong 7,
    // comparing one congregation with all of them.
    for (const auto& [passo, formula] :
         {std::pair{QString("of one congregation"), QString("{caixa.data} >= Date(2022,1,1) and {caixa.data} <= "
                                                            "Date(2022,12,31)and {caixa.codcong}=7")},
          std::pair{QString("of every congregation"),
                    QString("{caixa.data} >= Date(2022,1,1) and {caixa.data} <= Date(2022,12,31)")}}) {
        const auto rel =
            report::Prepared::make(report::Definition::load("C:\\orvela\\CaixaSomaRAZAOANALITICOcong.rpt"), formula);
        // pageTimes returns the timings of the first, next and last pages together with the page
        // count, which is printed next to the last-page row.
        const PageTimes p = pageTimes(rel);
        const Timing &a = p.first, &b = p.next, &c = p.last;
        const int paginas = p.pages;
        printRow("engine: ledger " + passo + ", first page", a);
        printRow("engine: ledger " + passo + ", next page", b);
        printRow(QString("engine: ledger %1, last page (%2 pages)").arg(passo).arg(paginas), c);
        answer.add("ledger " + passo + ": first page", a.median, 0, "worst < 300", a.worst < 300);
        answer.add("ledger " + passo + ": next page", b.median, 0, "worst < 100", b.worst < 100);
        answer.add(QString("ledger %1: last page (%2 pages)").arg(passo).arg(paginas), c.median, 0, "worst < 1000",
                   c.worst < 1000);
    }

    printHeader("Cash reports: first preview page of one congregation's month (10 runs)");
    for (const char* arquivo : {"C:\\orvela\\Caixasoma.rpt", "C:\\orvela\\CaixaSomaRAZAOANALITICOcong.rpt"}) {
        // The definition, the prepared report and the preview are all built inside the timed run,
        // so loading and preparation count toward the first page.
        const Timing t = measure(10, [&] {
            const auto rel = report::Prepared::make(report::Definition::load(arquivo),
                                                    "{caixa.data} >= Date(2022,5,1) and {caixa.data} <= "
                                                    "Date(2022,5,31)and {caixa.codcong}=7");
            report::Preview preview(rel, {});
            preview.renderPage(1, 96);
        });
        printRow(QString("engine: ") + QFileInfo(arquivo).fileName(), t);
        // QString compares with the const char* by content, which picks the label for each file.
        abaixo(arquivo == QString("C:\\orvela\\Caixasoma.rpt") ? "daily book, first page" : "ledger, first page", t,
               300);
    }

    printHeader("Bank statement: import of 10,000 lines and the grid's refresh (10 runs)");
    // The folder and the files written into it are removed when dir goes out of scope at the end
    // of main.
    QTemporaryDir dir;
    const QString extrato = QDir(dir.path()).filePath("extrato.txt");
    {
        QFile f(extrato);
        f.open(QIODevice::WriteOnly);
        // The day is 1 + i % 28, so every date is valid in March, and %2 fills both the history
        // and the document number. For example, i = 29 writes "2/03/2024;DEPÓSITO 29;29;" followed
        // by g.ptbrAmount(203).
        for (int i = 0; i < 10000; ++i)
            f.write(
                QString("%1/03/2024;DEPÓSITO %2;%2;%3\r\n").arg(1 + i % 28).arg(i).arg(g.ptbrAmount(i * 7)).toUtf8());
    }
    const Timing importa = measure(10, [&] {
        const fiscal::Extrato e = fiscal::lerExtrato(extrato);
        fiscal::gravarExtrato(e.linhas);
    });
    printRow("data: read, check and store the file", importa);
    // The file is read once outside timing, so the bare runs time only the inserts.
    const fiscal::Extrato lido = fiscal::lerExtrato(extrato);
    const Timing importaBare = measure(10, [&] {
        sqlite3* h = mainHandle();
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        // Prepared once per run and rebound for every row. SQLITE_TRANSIENT makes SQLite copy the
        // bytes, because u is destroyed at the end of each pass of the inner loop.
        sqlite3_stmt* st = prepareBare("INSERT INTO conciliacao (data, historico, doc, valor) VALUES (?, ?, ?, ?)");
        for (const fiscal::LinhaExtrato& l : lido.linhas) {
            // The four fields of a line are bound in the column order of the INSERT: data,
            // historico, doc, valor.
            for (int c = 0; c < 4; ++c) {
                const QByteArray u = l[c].toUtf8();
                sqlite3_bind_text(st, c + 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            }
            sqlite3_step(st);
            // The reset lets the same statement run for the next row; the next line's values
            // replace the bindings.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    });
    printRow("bare: the same inserts in one transaction", importaBare);
    // The import must stay under 300 ms at worst and within twice the bare inserts' median.
    dentro("import 10,000 statement lines", importa, importaBare, 300, 2);
    PagedQuery* conc = fiscal::novoModeloConciliacao(nullptr);
    const Timing refresca = measure(20, [&] { fiscal::listarConciliacao(conc); });
    printRow("data: the grid's refresh (first screenful)", refresca);
    abaixo("statement grid refresh", refresca, 50);
    delete conc;

    printHeader("Payroll: bank grids, listings and export over 5,000 cards (10 runs)");
    // unloadAll goes with each run, so each open of the bank grid starts from an unloaded screen.
    const Timing banco = measure(
        10, [] { ScreenRegistry::instance().show("FRMFOLHABRADESCO", ShowMode::Modeless); }, unloadAll);
    printRow("screen: open the Bradesco grid", banco);
    abaixo("open a bank grid", banco, 100);
    const Timing listagem = measure(10, [] {
        // An empty formula selects every card for the general listing.
        const auto rel = report::Prepared::make(report::Definition::load("C:\\orvelarel\\RELFOLHAGERAL.rpt"), {});
        report::Preview preview(rel, {});
        preview.renderPage(1, 96);
    });
    printRow("engine: the general listing's first page", listagem);
    abaixo("general listing, first page", listagem, 300);
    const QString saida = QDir(dir.path()).filePath("f.txt");
    const Timing exporta = measure(10, [&] { fiscal::exportarFolha(saida); });
    printRow("data: export the cards", exporta);
    const Timing exportaBare = measure(10, [&] {
        // Only cards with CODFOLHANUM > 0, in rowid order. Each of the three text columns is
        // followed by a comma, and the total gets two decimals and ",\r\n", so a total of 1234.5
        // ends "1234.50,\r\n".
        sqlite3_stmt* st = prepareBare("SELECT nome, contacontabil, contacontabildesc, totalnum FROM folha "
                                       "WHERE CODFOLHANUM > 0 ORDER BY rowid");
        QByteArray out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 3; ++c) {
                out += reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                out += ',';
            }
            out += QByteArray::number(sqlite3_column_double(st, 3), 'f', 2) + ",\r\n";
        }
        sqlite3_finalize(st);
        // Written to a separate ".bare" file so the screen's export in saida is not overwritten.
        QFile f(saida + ".bare");
        f.open(QIODevice::WriteOnly);
        f.write(out);
    });
    printRow("bare: the SELECT and the same bytes written", exportaBare);
    // The export must stay under 200 ms at worst and within twice the bare median.
    dentro("export 5,000 cards", exporta, exportaBare, 200, 2);

    answer.print("The fiscal screens against their aims", "the bare statements");
    // The screens are closed before the application object is destroyed.
    unloadAll();
    return 0;
}
