/*
 * Checks the report screens of the structure module: which report file, selection formula and
 * window title each button of the congregation report screen and the chart screen hands to the
 * report runner, the warnings the chart screen gives for missing or bad input, and what the
 * congregation and sector definitions print through the report engine. The fixture seeds two
 * sectors and two congregations: Vila Nova with code 12 in sector 2, and Jardim with code 7 in
 * sector 1. expectRun checks the recorded runs and then empties them, so each click is judged
 * alone.
 */
#include "estruturatest.h"
#include "platform/ui/lookuplist.h"
#include "structure/frmgrafico.h"
#include "structure/frmrelcongregacao.h"
#include "common/trataerro.h"
#include "platform/os/legacypaths.h"
#include <QDir>
#include <QPushButton>

using namespace orv;
using namespace orv::test;

namespace {
class RelatorioTest : public EstruturaTest {
protected:
    void SetUp() override
    {
        EstruturaTest::SetUp();
        addSetor("BAIRRO CENTRO");
        addSetor("CENTRO");
        addCongregacao(12, "Vila Nova", 2);
        addCongregacao(7, "Jardim", 1);
    }
    void expectRun(const QString& file, const QString& formula, const QString& title)
    {
        // Each click must record exactly one run. Clearing at the end keeps this run out of the
        // next check.
        ASSERT_EQ(reports.runs.size(), 1u);
        EXPECT_EQ(reports.runs[0].reportFile, file);
        EXPECT_EQ(reports.runs[0].selectionFormula, formula);
        EXPECT_EQ(reports.runs[0].windowTitle, title);
        reports.runs.clear();
    }
};
} // namespace

TEST_F(RelatorioTest, EachButtonRunsItsReportWithTheFormulaOfWhatTheScreenShows)
{
    auto* t = screenAs<FrmRelCongregacao>("frmrelcongregacao");
    const QString rel = "C:\\orvelarel\\Relcongregacao.rpt";
    t->Command1->click();
    // With no congregation chosen, the report runs with an empty formula, which covers all
    // congregations.
    expectRun(rel, "", "Relatório de Congregação");
    t->txtnomecomp->dropDown();
    ASSERT_TRUE(t->txtnomecomp->choose("Vila Nova"));
    t->Command1->click();
    // The code comes from the chosen row: Vila Nova was seeded with 12.
    expectRun(rel, "{congregacao.cod}=12", "Relatório de Congregação");
    // A name typed over an earlier choice: the name shown is printed, not the hidden code.
    t->txtnomecomp->setEditText("JARDIM");
    t->Command1->click();
    // JARDIM matches the seeded Jardim ignoring case, and the code box is set to its 7 before the
    // run.
    expectRun(rel, "{congregacao.cod}=7", "Relatório de Congregação");
    EXPECT_EQ(t->txtcod2->text(), "7");
    t->txtnomecomp->setEditText("Jardim Velho");
    t->Command1->click();
    // A name with no matching congregation runs nothing and shows a warning instead.
    EXPECT_TRUE(reports.runs.empty());
    EXPECT_EQ(prompter.texts(), QStringList{"Congregação Não Cadastrada"});

    t->Command2->click();
    expectRun(rel, "", "Relatório Geral de Congregações");
    t->Command3->click();
    expectRun("C:\\orvelarel\\RelSetor.rpt", "", "Relatório Geral por Setor");

    const QString ana = "C:\\orvelarel\\RelSetorANA.rpt";
    t->txtsetornome->setEditText("CENTRO");
    t->Command4->click();
    // A sector name typed without choosing it from the list gives no formula.
    expectRun(ana, "", "Relatório do Setor");
    t->txtsetornome->dropDown();
    ASSERT_TRUE(t->txtsetornome->choose("CENTRO"));
    t->Command4->click();
    // CENTRO was the second sector added, so its code is 2, and the formula uses that code.
    expectRun(ana, "{congregacao.SETOR}=2", "Relatório do Setor");
    prompter.clear();
    // A sector code with no sector behind it stops the run with a warning.
    t->txtsetor->setEditText("7A");
    t->Command4->click();
    EXPECT_TRUE(reports.runs.empty());
    EXPECT_EQ(prompter.texts(), QStringList{"SETOR NÃO CADASTRADO"});
}

TEST_F(RelatorioTest, AReportThatCannotRunIsReported)
{
    ReportRunner::install(nullptr);
    // The chart's ledger report without the table it reads.
    db::execute(DataFile::Main, "ALTER TABLE Lanc RENAME TO Lanc_fora");
    auto* g = screenAs<FrmGrafico>("frmgrafico");
    g->txtdatade2->setMaskedText("01/01/2011");
    g->txtdataate2->setMaskedText("31/12/2011");
    g->Command2->click();
    ASSERT_EQ(prompter.calls.size(), 1u);
    // The one message shown names the report that failed.
    EXPECT_TRUE(prompter.lastText().contains("RelGraficoTODOS"));
}

namespace {
class GraficoTest : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        t = screenAs<FrmGrafico>("frmgrafico");
    }
    FrmGrafico* t = nullptr;
};
} // namespace

TEST_F(GraficoTest, TheDatesAndTheCongregationAreCheckedInTurn)
{
    // Each case expects exactly one warning and the focus on the box to fix. Together the cases
    // fix the order of the checks: start date present, end date present, congregation given, start
    // date valid, end date valid, then congregation registered.
    const struct {
        const char* de;
        const char* ate;
        const char* nome;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"", "", "", "Digite a data inicial.", "txtdatade"},
        {"05/03/2010", "", "", "Digite a data final.", "txtdataate"},
        {"05/03/2010", "20/04/2010", "", "Selecione uma Congregação.", "txtnomecomp"},
        {"12/", "20/04/2010", "Jardim", "Data inicial inválida.", "txtdatade"},
        {"05/03/2010", "31/02/2010", "Jardim", "Data final inválida.", "txtdataate"},
        {"05/03/2010", "20/04/2010", "Nenhuma", "Congregação Não Cadastrada", "txtnomecomp"},
    };
    for (const auto& c : casos) {
        prompter.clear();
        t->txtdatade->setMaskedText(c.de);
        t->txtdataate->setMaskedText(c.ate);
        t->txtnomecomp->setEditText(c.nome);
        t->Command1->click();
        // Stops at the first case that gives no message or more than one, and names the message
        // that was expected.
        ASSERT_EQ(prompter.calls.size(), 1u) << c.mensagem;
        EXPECT_EQ(prompter.last().text, c.mensagem);
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        // The screen moves the focus to the box the message is about.
        EXPECT_EQ(t->focusWidget()->objectName(), c.foco);
    }
    EXPECT_TRUE(reports.runs.empty());
}

TEST_F(GraficoTest, TheFormulasSelectThePeriodAndForOneCongregationItsNumber)
{
    t->txtdatade->setMaskedText("05/03/2010");
    t->txtdataate->setMaskedText("20/04/2010");
    t->txtnomecomp->dropDown();
    ASSERT_TRUE(t->txtnomecomp->choose("Jardim"));
    EXPECT_EQ(t->txtcod2->text(), "7");
    t->Command1->click();
    // Dates typed day/month/year become Date(year,month,day), so 05/03/2010 gives Date(2010,3,5).
    // The chosen Jardim adds its code 7.
    expectRun("C:\\orvelarel\\RelGrafico.rpt",
              "{lanc.datalanc} >= Date(2010,3,5) and {lanc.datalanc} <= Date(2010,4,20)and {lanc.CODcon}=7",
              "Gráfico de Congregação");

    t->txtdatade2->setMaskedText("01/01/2011");
    t->txtdataate2->setMaskedText("31/12/2011");
    t->Command2->click();
    // The second pair of dates serves the chart of all congregations, whose formula holds the
    // period only.
    expectRun("C:\\orvelarel\\RelGraficoTODOS.rpt",
              "{lanc.datalanc} >= Date(2011,1,1) and {lanc.datalanc} <= Date(2011,12,31)",
              "Gráfico de Todas as Congregações");
    EXPECT_TRUE(prompter.calls.empty());
}

// The definitions behind the screen's buttons, through the engine itself, to a PDF.
TEST_F(RelatorioTest, DefinitionsPrintTheSelectedCongregations)
{
    // Code 12 selects Vila Nova alone. Sector 1 holds only Jardim, so the last case must leave
    // Vila Nova out.
    const struct {
        const char* file;
        const char* formula;
        QStringList present;
        QStringList absent;
    } cases[] = {
        {"C:\\orvelarel\\Relcongregacao.rpt", "{congregacao.cod}=12", {"Vila Nova"}, {"Jardim"}},
        {"C:\\orvelarel\\Relcongregacao.rpt", "", {"Vila Nova", "Jardim"}, {}},
        {"C:\\orvelarel\\RelSetor.rpt", "", {"Setor", "Vila Nova", "Jardim"}, {}},
        {"C:\\orvelarel\\RelSetorANA.rpt", "{congregacao.SETOR}=1", {"Jardim"}, {"Vila Nova"}},
    };
    for (const auto& c : cases) {
        // printed renders the definition with the formula to text. An empty result fails the case
        // before its strings are checked.
        const QString text = printed({c.file, c.formula});
        ASSERT_FALSE(text.isEmpty()) << c.file;
        for (const QString& s : c.present) EXPECT_TRUE(text.contains(s)) << c.file << " " << s.toStdString();
        for (const QString& s : c.absent) EXPECT_FALSE(text.contains(s)) << c.file << " " << s.toStdString();
    }
}
