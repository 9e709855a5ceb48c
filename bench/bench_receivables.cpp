// The receivables screen and the payables and receivables reports over 200,000 rows of pagar:
// opening the screen with its list (first rows), the list reload after a save, the due-date
// search and loading a selected row, each beside the bare SQLite statement it runs (aim: worst
// under 100 ms); then, for each of the eight reports, the first preview page of one month (aim:
// under 100 ms) and a whole year to PDF (measured), beside the bare statement of the selection.
#include "lib/telapagar.h"
#include "platform/report/definition.h"
#include "platform/report/engine.h"
#include "platform/report/preview.h"
#include "platform/report/source.h"
#include "platform/ui/lookuplist.h"
#include <QApplication>
#include <QDir>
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
    gerarPagar();
    Table answer;
    medirTela({.tela = "frmreceber",
               .nome = "receivables",
               .pagina = "SELECT rowid, vencimento, descricao, credor, doc, valor, pagamento, pago, vencimentorel, "
                         "fone, pagotexto, conta, codtexto, Tipo, tipoID FROM pagar WHERE Tipo LIKE '%Entrada%' "
                         "ORDER BY vencimento DESC, rowid DESC LIMIT 200",
               .periodo = "SELECT rowid, vencimento, descricao, credor, doc, valor, pagamento, pago, vencimentorel, "
                          "fone, pagotexto, conta, codtexto, Tipo, tipoID FROM pagar WHERE vencimento >= "
                          "'2025-03-01' AND vencimento <= '2025-03-31' ORDER BY vencimento, rowid LIMIT 200",
               .preencher =
                   [](FrmPagar* tela) {
                       tela->txttipo->setEditText("Entrada");
                       tela->txttipoID->setText("1");
                   },
               .aAbrir = 100,
               .aRecarregar = 100,
               .aBuscar = 100,
               .aCarregar = 100},
              answer);

    // The by-account reports select one code: the most used one of the generated rows.
    const QString codigo =
        db::scalar(DataFile::Main, "SELECT COD FROM pagar GROUP BY COD ORDER BY COUNT(*) DESC LIMIT 1").toString();
    const Relatorio relatorios[] = {
        {"Pagar2", "{Pagar.pago}=0 and {Pagar.tipoid}=0", "pago = 0 AND tipoID = 0", "vencimentorel"},
        {"Pagar3", "{Pagar.pago}=1 and {Pagar.tipoid}=0", "pago = 1 AND tipoID = 0", "vencimentorel"},
        {"RelGeralPagar", "{Pagar.tipoid}=0", "tipoID = 0", "vencimentorel"},
        {"mensalidade", "{Pagar.pago}=0 and {Pagar.tipoid}=1", "pago = 0 AND tipoID = 1", "vencimentorel"},
        {"mensalidade3", "{Pagar.pago}=1 and {Pagar.tipoid}=1", "pago = 1 AND tipoID = 1", "vencimentorel"},
        {"RelGeralReceber", "{Pagar.tipoid}=1", "tipoID = 1", "vencimentorel"},
        {"Pagar23", "{Pagar.COD}=" + codigo + " and {Pagar.pago}=0 and {Pagar.tipoid}=0",
         "COD = " + codigo + " AND pago = 0 AND tipoID = 0", "conta, vencimentorel"},
        {"Pagar24", "{Pagar.COD}=" + codigo + " and {Pagar.pago}=0 and {Pagar.tipoid}=1",
         "COD = " + codigo + " AND pago = 0 AND tipoID = 1", "conta, vencimentorel"},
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
        const Timing previa = measure(10, [&] {
            const report::Prepared p = report::Prepared::make(def, umMes);
            report::Preview preview(p, rel.arquivo);
            preview.renderPage(1, 96);
        });
        const qint64 linhas = report::Prepared::make(def, umMes).count();
        printRow(QString("preview: first page of one month (%1 rows)").arg(linhas), previa);
        const QByteArray mesSql = sql(mes, mes.addMonths(1).addDays(-1), " LIMIT 60");
        const Timing previaBare = measure(10, [&] { bare(mesSql.constData()); });
        printRow("bare: the first page's rows of the month", previaBare);
        veredito(answer, QString("%1: first preview page of one month").arg(rel.arquivo), previa, previaBare, 100);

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
