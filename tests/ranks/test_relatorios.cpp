/*
 * Tests the rank report screens and the rank totals screens for each row of kRelatorios. Report
 * screens run nothing when shown and run their report file once per option clicked; a failing run
 * is shown to the user. The report definition lists cards ordered by number, and each totals
 * screen shows one row with the card count, kept only when the count begins with the filter text.
 * PostosTest supplies the recorded runs (reports), the recorded messages (prompter) and the card
 * helpers.
 */
#include "platform/report/definition.h"
#include "platform/report/engine.h"
#include "platform/report/source.h"
#include "postostest.h"
#include "ranks/frmrelpostos.h"
#include "ranks/frmtotalpostos.h"
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

using namespace orv;
using namespace orv::test;

namespace {
// One row per rank: report screen, its expected title (leading spaces kept as the screens set
// them), report file, totals screen and the totals grid's count header.
const struct {
    QString tela;
    QString titulo;
    QString arquivo;
    QString total;
    QString cabecalho;
} kRelatorios[] = {
    {"frmrelpresbitero", " Relatório de Presbiteros", "C:\\OrvelaRel\\Relpresbitero.rpt", "frmtotalpresbitero",
     "Total de Presbiteros"},
    {"frmrelevangelista", " Relatório de Evangelista", "C:\\OrvelaRel\\Relevangelista.rpt", "frmtotalevangelista",
     "Total de Evangelista"},
    {"frmreldiacono", "Relatório de Diaconos", "C:\\OrvelaRel\\Reldiacono.rpt", "frmtotaldiacono", "Total de Diáconos"},
    {"frmrelcooperador", " Relatório de Cooperadores", "C:\\OrvelaRel\\Relcooperador.rpt", "frmtotalcooperador",
     "Total de Cooperador"},
};

class FalhaRunner : public ReportRunner {
public:
    // Every run throws error 20504, which the screen is expected to show as "20504-Impressora não
    // disponível", once per click.
    void run(const ReportRun&) override { throw Error(20504, "Impressora não disponível"); }
};

class RelatoriosTest : public PostosTest {
protected:
    void TearDown() override
    {
        // A test may install a runner that lives on its stack, so it is removed here before that
        // object goes out of scope.
        ReportRunner::install(nullptr);
        PostosTest::TearDown();
    }
};
} // namespace

TEST_F(RelatoriosTest, OpeningRunsNothingAndEachOptionRunsTheWholeFile)
{
    for (const auto& c : kRelatorios) {
        SCOPED_TRACE(c.tela.toStdString());
        reports.runs.clear();
        auto* t = screenAs<FrmRelPosto>(c.tela);
        t->show();
        EXPECT_EQ(t->windowTitle(), c.titulo);
        EXPECT_TRUE(reports.runs.empty());
        EXPECT_FALSE(t->opttela->isChecked());
        EXPECT_FALSE(t->optdireto->isChecked());
        t->opttela->click();
        t->optdireto->click();
        // ASSERT rather than EXPECT, so the indexing of runs[1] below never goes out of range.
        ASSERT_EQ(reports.runs.size(), 2u);
        EXPECT_EQ(reports.runs[0].reportFile, c.arquivo);
        EXPECT_EQ(reports.runs[0].selectionFormula, "");
        // The run title is the same for every rank: "Relatório de Pastores" for the screen option
        // (destination 0) and the unaccented "Relatorio de Pastores" for the direct one
        // (destination 1).
        EXPECT_EQ(reports.runs[0].windowTitle, "Relatório de Pastores");
        EXPECT_EQ(reports.runs[0].destination, 0);
        EXPECT_EQ(reports.runs[1].reportFile, c.arquivo);
        EXPECT_EQ(reports.runs[1].selectionFormula, "");
        EXPECT_EQ(reports.runs[1].windowTitle, "Relatorio de Pastores");
        EXPECT_EQ(reports.runs[1].destination, 1);
        EXPECT_TRUE(t->isVisible());
        t->close();
    }
}

TEST_F(RelatoriosTest, AFailedRunIsReportedAndTheScreenStaysUsable)
{
    FalhaRunner falha;
    ReportRunner::install(&falha);
    auto* t = screenAs<FrmRelPosto>("frmreldiacono");
    t->show();
    t->optdireto->click();
    t->opttela->click();
    EXPECT_EQ(prompter.calls.size(), 2u);
    EXPECT_EQ(prompter.lastText(), "20504-Impressora não disponível");
    EXPECT_TRUE(t->isVisible());
}

TEST_F(RelatoriosTest, TheReportListsEveryCardByName)
{
    const ranks::Posto& p = posto("frmcadpresbiteros");
    addCard(p, 12, "ZECA", {{"IGREJA", "SEDE"}, {"fone", "3333"}, {"nascimento", "01/02/1960"}});
    addCard(p, 3, "ANA", {{"IGREJA", "VILA"}, {"fone", "."}, {"dataadmissao", "05/06/2001"}});
    const QList<QStringList> linhas = report::shownRows(
        report::Prepared::make(report::Definition::load("c:\\orvelarel\\RELPRESBITERO.rpt"), QString()));
    ASSERT_GE(linhas.size(), 2);
    // ANA is added second but comes first, because rows are ordered by card number (3 before 12).
    EXPECT_EQ(linhas[0], (QStringList{"3", "ANA", "VILA", "", "", "05/06/2001"})); // the "." of an empty box: nothing
    EXPECT_EQ(linhas[1], (QStringList{"12", "ZECA", "SEDE", "3333", "01/02/1960", ""}));
    for (const auto& c : kRelatorios) {
        SCOPED_TRACE(c.arquivo.toStdString());
        const auto def = report::Definition::load(c.arquivo);
        // Each rank's report file must load and produce its rows without throwing.
        EXPECT_NO_THROW(report::shownRows(report::Prepared::make(def, QString())));
    }
}

TEST_F(RelatoriosTest, TheTotalsShowTheCount)
{
    for (const auto& c : kRelatorios) {
        SCOPED_TRACE(c.total.toStdString());
        const ranks::Posto& p = *ranks::postoDaTela(c.total);
        addCard(p, 1, "A");
        addCard(p, 2, "B");
        auto* t = screenAs<FrmTotalPosto>(c.total);
        EXPECT_EQ(t->windowTitle(), "");
        EXPECT_EQ(t->Grade2->horizontalHeaderItem(1)->text(), c.cabecalho);
        EXPECT_EQ(t->Grade2->horizontalHeaderItem(0)->text(), "");
        ASSERT_EQ(t->Grade2->rowCount(), 1);
        // Two cards were added, so the single row's count cell reads "2".
        EXPECT_EQ(t->Grade2->item(0, 1)->text(), "2");
        EXPECT_EQ(t->Grade2->currentRow(), 0);
        EXPECT_EQ(t->txtnorcamento->text(), "");
        EXPECT_TRUE(t->txtnorcamento->isHidden());
        t->close();
    }
}

TEST_F(RelatoriosTest, TheFilterKeepsCountsThatBeginWithIt)
{
    const ranks::Posto& p = posto("frmcadcooperador");
    for (int i = 1; i <= 7; ++i) addCard(p, i, "C");
    auto* t = screenAs<FrmTotalPosto>("frmtotalcooperador");
    t->txtnorcamento->setText("1");
    // A count of "7" does not begin with "1", so no row is kept.
    EXPECT_EQ(t->Grade2->rowCount(), 0);
    for (int i = 8; i <= 12; ++i) addCard(p, i, "C");
    // Clearing the filter before typing "1" again makes the text change, so the filter is applied
    // to the new count of "12".
    t->txtnorcamento->setText("");
    t->txtnorcamento->setText("1");
    ASSERT_EQ(t->Grade2->rowCount(), 1);
    EXPECT_EQ(t->Grade2->item(0, 1)->text(), "12");
}

TEST_F(RelatoriosTest, AMissingCountIsReportedAndTheScreenStaysUsable)
{
    // With the view gone, the count query fails: the error reaches the prompter and the grid stays
    // empty, but the screen stays open.
    db::execute(DataFile::Main, "DROP VIEW totaldiacono");
    auto* t = screenAs<FrmTotalPosto>("frmtotaldiacono");
    t->show();
    ASSERT_FALSE(prompter.calls.empty());
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(t->Grade2->rowCount(), 0);
    db::execute(DataFile::Main, "CREATE VIEW totaldiacono AS SELECT COUNT(*) AS contardeficha FROM diacono");
    // Once the view is back, changing the filter text queries again and brings back one row.
    t->txtnorcamento->setText("x");
    t->txtnorcamento->setText("");
    EXPECT_EQ(t->Grade2->rowCount(), 1);
}
