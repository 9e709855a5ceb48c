// The receivables screen and the payables and receivables reports over 200,000 rows of pagar:
// opening the screen with its list (first rows), the list reload after a save, the due-date
// search and loading a selected row, each beside the bare SQLite statement it runs (aim: worst
// under 100 ms); then, for each of the eight reports, the first preview page of one month (aim:
// under 100 ms) and a whole year to PDF (measured), beside the bare statement of the selection.
#include "accounts/frmreceber.h"
#include "accounts/pagar.h"
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "platform/report/definition.h"
#include "platform/report/engine.h"
#include "platform/report/preview.h"
#include "platform/report/source.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>

using namespace orv;
using namespace orv::bench;

namespace {

// The selection each report's screen gives, and the same rows read bare.
struct Relatorio {
    const char* arquivo;
    QString selecao; // after the range
    QString bare;    // WHERE clause after the range, in the bare statement
    QString ordem;
};

QString periodo(const QDate& de, const QDate& ate)
{
    return QString("{Pagar.vencimentorel} >= Date(%1,%2,%3) and {Pagar.vencimentorel} <= Date(%4,%5,%6)and ")
        .arg(de.year())
        .arg(de.month())
        .arg(de.day())
        .arg(ate.year())
        .arg(ate.month())
        .arg(ate.day());
}

} // namespace

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);

    QElapsedTimer gen;
    gen.start();
    Generator g;
    g.church();
    g.accounts(50, 500);
    g.payables(200000);
    std::printf("generated 550 accounts and 200,000 payables and receivables in %.0f ms\n", gen.nsecsElapsed() / 1e6);

    Table answer;
    const auto verdict = [&](const QString& step, const Timing& t, const Timing& b, double aim) {
        answer.add(step, t.median, b.median, QString("worst < %1").arg(aim), t.worst < aim);
    };
    const char* kPagina = "SELECT rowid, vencimento, descricao, credor, doc, valor, pagamento, pago, vencimentorel, "
                          "fone, pagotexto, conta, codtexto, Tipo, tipoID FROM pagar WHERE Tipo LIKE '%Entrada%' "
                          "ORDER BY vencimento DESC, rowid DESC LIMIT 200";

    FrmReceber* tela = nullptr;
    const auto open = [&] {
        tela = ScreenRegistry::instance().get<FrmReceber>("frmreceber");
        tela->show();
    };
    const Timing first = measure(1, open);
    unloadAll();
    printHeader("Opening the receivables screen with its list (20 runs)");
    printRow("first open in the process (platform set-up included)", first);
    const Timing opening = measure(20, open, unloadAll);
    printRow("screen: create, load, list the first rows, show", opening);
    const Timing openingBare = measure(20, [&] { bare(kPagina); });
    printRow("bare: the first page of the list", openingBare);
    verdict("open the receivables screen with its list", opening, openingBare, 100);

    open();
    printHeader("Saving a receivable and reloading the list (50 runs)");
    int k = 0;
    const Timing reload = measure(
        50, [&] { tela->listar(); },
        [&] {
            tela->txtvencimento->setMaskedText("15/06/2025");
            tela->txtdescricao->setText(QString("BENCH %1").arg(k++));
            tela->txtvalor->setText("10");
            tela->txttipo->setEditText("Entrada");
            tela->txttipoID->setText("1");
            tela->salvar(); // the save reloads too; the step times one reload after it
        });
    printRow("screen: the list reloaded after a save", reload);
    const Timing reloadBare = measure(50, [&] { bare(kPagina); });
    printRow("bare: the first page of the list", reloadBare);
    verdict("reload the list after a save", reload, reloadBare, 100);

    printHeader("Due-date search, one month, both kinds (50 runs)");
    int m = 0;
    const Timing search = measure(50, [&] {
        const QDate de = QDate(2024, 1, 1).addMonths(m++ % 36);
        tela->dtinicial->setMaskedText(de.toString("dd/MM/yyyy"));
        tela->dtfinal->setMaskedText(de.addMonths(1).addDays(-1).toString("dd/MM/yyyy"));
        tela->localizar();
    });
    printRow("screen: OK of Localizar (first rows shown)", search);
    const Timing searchBare = measure(50, [&] {
        bare("SELECT rowid, vencimento, descricao, credor, doc, valor, pagamento, pago, vencimentorel, fone, "
             "pagotexto, conta, codtexto, Tipo, tipoID FROM pagar WHERE vencimento >= '2025-03-01' AND "
             "vencimento <= '2025-03-31' ORDER BY vencimento, rowid LIMIT 200");
    });
    printRow("bare: the first page of the period", searchBare);
    verdict("search by due date", search, searchBare, 100);

    printHeader("Loading a selected row (200 runs)");
    tela->listar();
    int r = 0;
    const Timing load = measure(200, [&] { tela->DBGrid1->setCurrentIndex(tela->grade()->index(r++ % 150, 0)); });
    printRow("screen: a row selected in the grid loaded into the boxes", load);
    const Timing loadBare =
        measure(200, [&] { bare("SELECT * FROM pagar WHERE rowid = ?", {1 + (r++ * 977) % 200000}); });
    printRow("bare: the row by its rowid", loadBare);
    verdict("load a selected row", load, loadBare, 100);
    unloadAll();

    // The by-account reports select one code: the most used one of the generated rows.
    const QString codigo =
        db::scalar(DataFile::Main, "SELECT COD FROM pagar GROUP BY COD ORDER BY COUNT(*) DESC LIMIT 1").toString();
    const Relatorio relatorios[] = {
        {"Pagar2", "{Pagar.pago}=0 and {Pagar.tipoid}=0", "pago = 0 AND tipoID = 0", "vencimento"},
        {"Pagar3", "{Pagar.pago}=1 and {Pagar.tipoid}=0", "pago = 1 AND tipoID = 0", "vencimento"},
        {"RelGeralPagar", "{Pagar.tipoid}=0", "tipoID = 0", "vencimento"},
        {"mensalidade", "{Pagar.pago}=0 and {Pagar.tipoid}=1", "pago = 0 AND tipoID = 1", "vencimento"},
        {"mensalidade3", "{Pagar.pago}=1 and {Pagar.tipoid}=1", "pago = 1 AND tipoID = 1", "vencimento"},
        {"RelGeralReceber", "{Pagar.tipoid}=1", "tipoID = 1", "vencimento"},
        {"Pagar23", "{Pagar.COD}=" + codigo + " and {Pagar.pago}=0 and {Pagar.tipoid}=0",
         "COD = " + codigo + " AND pago = 0 AND tipoID = 0", "conta, vencimento"},
        {"Pagar24", "{Pagar.COD}=" + codigo + " and {Pagar.pago}=0 and {Pagar.tipoid}=1",
         "COD = " + codigo + " AND pago = 0 AND tipoID = 1", "conta, vencimento"},
    };
    QTemporaryDir pdfs;
    const QDate mes(2025, 3, 1), ano(2025, 1, 1);
    for (const Relatorio& rel : relatorios) {
        const report::Definition def = report::Definition::load(QString("C:\\orvelarel\\%1.rpt").arg(rel.arquivo));
        const auto sql = [&](const QDate& de, const QDate& ate, const char* limite) {
            return QString("SELECT vencimento, descricao, credor, doc, conta, codtexto, valor, pagamento, pagotexto "
                           "FROM pagar WHERE vencimentorel >= '%1' AND vencimentorel < '%2' AND %3 ORDER BY %4, "
                           "rowid%5")
                .arg(de.toString(Qt::ISODate), ate.addDays(1).toString(Qt::ISODate), rel.bare, rel.ordem, limite)
                .toUtf8();
        };
        printHeader(QString("Report %1 (%2)").arg(rel.arquivo, rel.selecao));
        const QString umMes = periodo(mes, mes.addMonths(1).addDays(-1)) + rel.selecao;
        qint64 linhas = 0;
        const Timing previa = measure(10, [&] {
            const report::Prepared p = report::Prepared::make(def, umMes);
            report::Preview preview(p, rel.arquivo);
            preview.renderPage(1, 96);
        });
        linhas = report::Prepared::make(def, umMes).count();
        printRow(QString("preview: first page of one month (%1 rows)").arg(linhas), previa);
        const QByteArray mesSql = sql(mes, mes.addMonths(1).addDays(-1), " LIMIT 60");
        const Timing previaBare = measure(10, [&] { bare(mesSql.constData()); });
        printRow("bare: the first page's rows of the month", previaBare);
        verdict(QString("%1: first preview page of one month").arg(rel.arquivo), previa, previaBare, 100);

        const QString umAno = periodo(ano, ano.addYears(1).addDays(-1)) + rel.selecao;
        const report::Prepared anual = report::Prepared::make(def, umAno);
        const Timing pdf = measure(1, [&] {
            report::writePdf(anual, QDir(pdfs.path()).filePath(QString("%1.pdf").arg(rel.arquivo)), rel.arquivo);
        });
        printRow(QString("PDF: one whole year (%1 rows)").arg(anual.count()), pdf);
        const QByteArray anoSql = sql(ano, ano.addYears(1).addDays(-1), "");
        const Timing pdfBare = measure(3, [&] { bare(anoSql.constData()); });
        printRow("bare: every row of the year", pdfBare);
        answer.add(QString("%1: one year to PDF").arg(rel.arquivo), pdf.median, pdfBare.median, "measured", true);
    }

    answer.print("The receivables screen and the reports against their aims", "the bare statements");
    Prompter::install(nullptr);
    return 0;
}
