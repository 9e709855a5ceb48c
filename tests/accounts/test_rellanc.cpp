/*
 * Tests the ledger report screen and the balance sheet screen, and the report definitions they
 * run. Setup adds a user with ledger and payables rights, logs in, and inserts two sectors and
 * three congregations. Screen tests click a button and check either the recorded run (file,
 * selection formula, destination) or the warning prompt. Definition tests insert Lanc or pagar
 * rows, prepare the report with a formula and compare the lines it shows. Prompts and runs are
 * recorded by the fixture, and tests clear them before the action they check.
 */
#include "accounts/frmbalanco.h"
#include "accounts/frmlancamentos.h"
#include "accounts/frmpagar.h"
#include "accounts/frmrellanc.h"
#include "platform/db/database.h"
#include "platform/report/engine.h"
#include "platform/report/layout.h"
#include "platform/ui/clicklabel.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace orv;
using namespace orv::test;

namespace {

// Selection for 01/03/2010 to 31/03/2010 with no trailing space. Screens append their extra clause
// right after the closing parenthesis, as in kMarco + "and {lanc.setor}=5".
const QString kMarco = "{lanc.datalanc} >= Date(2010,3,1) and {lanc.datalanc} <= Date(2010,3,31)";

class RelLancTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        // Login comes before any screen opens. Sector 5 NORTE holds congregations 7 and 9 and
        // sector 6 SUL holds 8. Each congregation also has a text code cod2 ("12", "15", "3"), and
        // the ledger rows reference that code.
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", {"lancamento", "cpg"});
        loginAs("ANA");
        db::execute(DataFile::Main, "INSERT INTO setor (codset, setor) VALUES (5, 'NORTE'), (6, 'SUL')");
        addCongregacao(7, "12", "CENTRAL", 5, "NORTE");
        addCongregacao(8, "15", "VILA D'OURO", 6, "SUL");
        addCongregacao(9, "3", "JARDIM", 5, "NORTE");
    }
    static void addCongregacao(qint64 cod, const QString& cod2, const QString& nome, qint64 setor,
                               const QString& setornome)
    {
        // Stores the numeric COD and the text cod2 side by side with the sector code and sector
        // name, so lookups by either code can be tested.
        db::execute(DataFile::Main,
                    "INSERT INTO congregacao (COD, cod2, congregacao, setor, SETORNOME) VALUES (?, ?, ?, ?, ?)",
                    {cod, cod2, nome, setor, setornome});
    }
    static void addLanc(const QString& cod2, const QString& cong, const QString& setor, const QString& setornome,
                        const QString& data, const QString& referente, const QString& entrada, const QString& saida,
                        const QString& saldo)
    {
        // codcon and codcontxt both receive the cod2 text. retiro, apropriacao and sede are fixed
        // at '0,00', which is why those three columns print 0,00 in every expected line. Amounts
        // are comma-decimal text, and a parenthesised saldo such as "(200,00)" prints as -200,00.
        db::execute(DataFile::Main,
                    "INSERT INTO Lanc (codcon, codcontxt, cong, setor, SETORNOME, datalanc, referente, entrada, saida, "
                    "retiro, apropriacao, sede, saldo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '0,00', '0,00', '0,00', ?)",
                    {cod2, cod2, cong, setor, setornome, data, referente, entrada, saida, saldo});
    }
    static QStringList linhas(const QString& arquivo, const QString& formula)
    {
        // Prepares the definition with the formula and returns the lines report::shownLines reads
        // from it; no file is written.
        return report::shownLines(report::Prepared::make(report::Definition::load(arquivo), formula));
    }
};

void sair(QWidget* w)
{
    // Sends a tab-reason focus-out straight to the widget, so its leave handler runs without
    // moving real focus.
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST_F(RelLancTest, EachButtonRunsItsReportWithTheFormulaOfItsFrame)
{
    auto* tela = screenAs<FrmRelLanc>("frmrellanc");
    tela->txtsetor->setEditText("5");
    tela->txtcodcong->setEditText("7");
    const QString setor = kMarco + "and {lanc.setor}=5";
    const QString cong = kMarco + "and {lanc.codcon}=7";
    // The yearly button reads the LANC2009 table's fields for the same period, with the sector 5
    // clause.
    const QString anual = "{LANC2009.datalanc} >= Date(2010,3,1) and {LANC2009.datalanc} <= Date(2010,3,31)"
                          "and {LANC2009.SETOR}=5 and {LANC2009.SETOR}=5";
    // quadro is the index of the date frame a button reads; frames run from 2 to 9.
    const struct {
        const char* botao;
        int quadro;
        const char* arquivo;
        QString formula;
    } casos[] = {
        {"cmdRelLanc", 2, "RelLanc", kMarco},
        {"cmdRellancsoma", 2, "RelLancSOMA", kMarco},
        {"cmdRellancsetor", 3, "RelLancSetor", setor},
        {"cmdRellancsetorsoma", 3, "RelLancSetorsoma", setor},
        {"cmdRellancsetorsomaMENSAL", 3, "RelLancSetorSomaMENSAL", setor},
        {"cmdRelLancSetorGeral", 4, "RelLancSetorGeral", kMarco},
        {"cmdRelLancSetorGeralSOMA", 4, "RelLancSetorgeralSOMAMAIOR", kMarco},
        {"cmdRelLancSetorGeralSOMAmaior", 4, "RelLancSetorGeralSOMAmaior", kMarco},
        {"cmdRelLancDiario", 5, "RelLancDiario", kMarco},
        {"cmdRelLancCong", 6, "RelLancCong", kMarco},
        {"cmdRelLancPorCong", 7, "RelLancCong", cong},
        {"cmdRelLancPorCongGERAL", 7, "RelLancCongGERAL", kMarco},
        {"cmdRelLancPorCongSOMATORIA", 7, "RelLancCongSOMATORIA", kMarco},
        {"cmdRelLancPorCongTRI", 7, "RelLancCongTRI", anual},
        {"cmdRelLancdtlanc", 8, "RelLancdtlanc", kMarco},
        {"cmdRelLancdtlancsin", 9, "RelLancdtlancsinl", kMarco},
    };
    // Sixteen buttons, one for each case row.
    ASSERT_EQ(tela->botoes().size(), 16);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        // Every frame is emptied first, so a button can only run if it reads its own frame; a
        // button reading another frame would find empty boxes and warn instead.
        for (int q = 2; q <= 9; ++q) {
            tela->txtdatade[q]->setMaskedText({});
            tela->txtdataate[q]->setMaskedText({});
        }
        tela->txtdatade[c.quadro]->setMaskedText("01/03/2010");
        tela->txtdataate[c.quadro]->setMaskedText("31/03/2010");
        reports.runs.clear();
        auto* b = tela->findChild<QPushButton*>(c.botao);
        ASSERT_NE(b, nullptr);
        b->click();
        ASSERT_EQ(reports.runs.size(), 1u);
        EXPECT_EQ(reports.runs[0].reportFile, QString("C:\\orvelarel\\") + c.arquivo + ".rpt");
        EXPECT_EQ(reports.runs[0].selectionFormula, c.formula);
        EXPECT_EQ(reports.runs[0].destination, 0);
        // The definition exists and reads the formula's fields.
        EXPECT_NO_THROW(report::Prepared::make(report::Definition::load(reports.runs[0].reportFile),
                                               reports.runs[0].selectionFormula));
    }
    EXPECT_FALSE(tela->cmdAnterior->isEnabled());
    EXPECT_EQ(tela->cmdAnterior->text(), "<");

    // The arrears list goes to the printer at once, without a formula.
    reports.runs.clear();
    tela->cmdAtraso->click();
    ASSERT_EQ(reports.runs.size(), 1u);
    // The arrears report is recorded by bare name rather than a folder path, with destination 1
    // where the period buttons record 0.
    EXPECT_EQ(reports.runs[0].reportFile, "ematrasolanc");
    EXPECT_EQ(reports.runs[0].selectionFormula, "");
    EXPECT_EQ(reports.runs[0].destination, 1);
}

TEST_F(RelLancTest, MissingDatesSectorOrCongregationStopTheButton)
{
    auto* tela = screenAs<FrmRelLanc>("frmrellanc");
    // Every button gets the same seven inputs. The date checks fire for all of them. The
    // empty-sector case warns only for the sector and yearly formulas and the empty-congregation
    // case only for the single-congregation one; for the other buttons the message is nullptr and
    // the report runs.
    for (const FrmRelLanc::Botao& b : tela->botoes()) {
        SCOPED_TRACE(b.botao->objectName().toStdString());
        const struct {
            const char *de, *ate, *setor, *cong, *mensagem;
        } casos[] = {
            {"", "31/03/2010", "5", "7", "Digite a data inicial."},
            {"31/02/2010", "31/03/2010", "5", "7", "Digite uma data válida."},
            {"01/03/2010", "", "5", "7", "Digite a data final."},
            {"01/03/2010", "31/03/20", "5", "7", "Digite uma data válida."},
            {"01/03/2010", "32/13/2010", "5", "7", "Digite uma data válida."},
            {"01/03/2010", "31/03/2010", "", "7",
             b.formula == FrmRelLanc::Formula::DSetor || b.formula == FrmRelLanc::Formula::Anual ? "Selecione o Setor."
                                                                                                 : nullptr},
            {"01/03/2010", "31/03/2010", "5", "",
             b.formula == FrmRelLanc::Formula::DCongregacao ? "Selecione a Congregação." : nullptr},
        };
        // Typed key by key, as the user does: "31/03/20" leaves the year half typed.
        const auto digita = [](QLineEdit* caixa, QString texto) {
            // Cleared, focused and moved to the start so the keys fill the mask from its first
            // slot. Slashes are stripped because the mask supplies them, so "31/03/20" types six
            // digits and leaves the year short.
            caixa->clear();
            caixa->setFocus();
            caixa->home(false);
            QTest::keyClicks(caixa, texto.remove('/'));
        };
        for (const auto& c : casos) {
            digita(tela->txtdatade[b.quadro], c.de);
            digita(tela->txtdataate[b.quadro], c.ate);
            tela->txtsetor->setEditText(c.setor);
            tela->txtcodcong->setEditText(c.cong);
            prompter.clear();
            reports.runs.clear();
            b.botao->click();
            // A null message means these inputs are acceptable for this button: no prompt and
            // exactly one run.
            if (!c.mensagem) {
                EXPECT_TRUE(prompter.calls.empty());
                EXPECT_EQ(reports.runs.size(), 1u);
                continue;
            }
            EXPECT_EQ(prompter.texts(), QStringList{QString::fromUtf8(c.mensagem)}) << c.de << c.ate;
            EXPECT_EQ(prompter.last().icon, Icon::Warning);
            EXPECT_EQ(prompter.last().title, "Advertência");
            EXPECT_TRUE(reports.runs.empty());
        }
    }
}

TEST_F(RelLancTest, TheSectorAndCongregationBoxesFillEachOther)
{
    // Names with '_', '%' and a quote check that the name lookup matches them literally: "_"
    // yields A_B (11), not AXB (10), "%" yields A%B (12), and "'" yields O'HARA (13). "sul"
    // finding SUL (6) shows case is ignored.
    db::execute(DataFile::Main,
                "INSERT INTO setor (codset, setor) VALUES (10, 'AXB'), (11, 'A_B'), (12, 'A%B'), (13, 'O''HARA')");
    auto* tela = screenAs<FrmRelLanc>("frmrellanc");
    const struct {
        const char *nome, *codigo;
    } porNome[] = {{"_", "11"}, {"%", "12"}, {"'", "13"}, {"sul", "6"}};
    for (const auto& c : porNome) {
        tela->txtsetornome->setEditText(c.nome);
        tela->setorPorNome();
        EXPECT_EQ(tela->txtsetor->currentText(), c.codigo) << c.nome;
    }
    // "1" is not a whole sector code, yet leaving the box fills in AXB, code 10, rather than
    // nothing.
    tela->txtsetor->setEditText("1");
    sair(tela->txtsetor);
    EXPECT_EQ(tela->txtsetornome->currentText(), "AXB");
    // Nothing found: the boxes stay and nothing is said.
    tela->txtsetor->setEditText("99");
    sair(tela->txtsetor);
    EXPECT_EQ(tela->txtsetornome->currentText(), "AXB");
    EXPECT_TRUE(prompter.calls.empty());

    // By name the code box gets COD, by code cod2; INDIVIDUAL takes what it holds.
    tela->txtdatade[7]->setMaskedText("01/03/2010");
    tela->txtdataate[7]->setMaskedText("31/03/2010");
    // Choosing VILA D'OURO by name puts its COD 8 in the code box, and the single-congregation
    // button appends codcon=8. Choosing "12" from the code list fills in CENTRAL, and the formula
    // then reads codcon=12, the cod2 text, although CENTRAL's COD is 7.
    tela->txtcong->dropDown();
    ASSERT_TRUE(tela->txtcong->choose("VILA D'OURO"));
    EXPECT_EQ(tela->txtcodcong->currentText(), "8");
    tela->findChild<QPushButton*>("cmdRelLancPorCong")->click();
    EXPECT_TRUE(reports.runs.back().selectionFormula.endsWith(")and {lanc.codcon}=8"));
    tela->txtcodcong->dropDown();
    ASSERT_TRUE(tela->txtcodcong->choose("12"));
    EXPECT_EQ(tela->txtcong->currentText(), "CENTRAL");
    tela->findChild<QPushButton*>("cmdRelLancPorCong")->click();
    EXPECT_TRUE(reports.runs.back().selectionFormula.endsWith(")and {lanc.codcon}=12"));
}

TEST_F(RelLancTest, TheLedgerScreenShowsTheReportScreenModally)
{
    auto* lanc = screenAs<FrmLancamentos>("frmlancamentos");
    EXPECT_TRUE(lanc->Toolbar1->action("Relatorio")->isEnabled());
    // The press records "frmrellanc" as shown modally; its title keeps a leading space.
    lanc->Toolbar1->press("Relatorio");
    EXPECT_EQ(modal.shown, QStringList{"frmrellanc"});
    EXPECT_EQ(ScreenRegistry::instance().loaded("frmrellanc")->windowTitle(), " Relatório de Lançamentos");
}

TEST_F(RelLancTest, EachDefinitionPrintsItsLinesAndTotals)
{
    // Four rows fall in March 2010 across three congregations. The fifth is dated 01/04/2010 and
    // only the whole-year summary picks it up.
    addLanc("12", "CENTRAL", "5", "NORTE", "2010-03-01", "02/2010", "1.000,00", "200,00", "800,00");
    addLanc("12", "CENTRAL", "5", "NORTE", "2010-03-31", "03/2010", "500,00", "700,00", "(200,00)");
    addLanc("3", "JARDIM", "5", "NORTE", "2010-03-01", "02/2010", "300,00", "0,00", "300,00");
    addLanc("15", "VILA D'OURO", "6", "SUL", "2010-03-15", "02/2010", "50,00", "10,00", "40,00");
    addLanc("15", "VILA D'OURO", "6", "SUL", "2010-04-01", "03/2010", "999,00", "0,00", "999,00");
    // The March totals: entradas 1.000 + 500 + 300 + 50 = 1.850,00, saidas 200 + 700 + 0 + 10 =
    // 910,00, saldo 800 - 200 + 300 + 40 = 940,00.
    const QString totalMarco = "Total geral | 1.850,00 | 910,00 | 0,00 | 0,00 | 0,00 | 940,00";
    // Sector 5 keeps only the CENTRAL and JARDIM rows: 1.800,00 in, 900,00 out, 900,00 balance.
    const QString norte = kMarco + "and {lanc.setor}=5";
    // Expected lines join columns with " | ". Grouped reports add "Setor:", "Congregação:" or
    // "Dia:" headers and "Subtotal" lines before the final "Total geral".
    const struct {
        const char* arquivo;
        QString formula;
        QStringList esperado;
    } casos[] = {
        {"RelLanc",
         kMarco,
         {"CENTRAL | 01/03/2010 | 02/2010 | 1.000,00 | 200,00 | 0,00 | 0,00 | 0,00 | 800,00",
          "CENTRAL | 31/03/2010 | 03/2010 | 500,00 | 700,00 | 0,00 | 0,00 | 0,00 | -200,00",
          "JARDIM | 01/03/2010 | 02/2010 | 300,00 | 0,00 | 0,00 | 0,00 | 0,00 | 300,00",
          "VILA D'OURO | 15/03/2010 | 02/2010 | 50,00 | 10,00 | 0,00 | 0,00 | 0,00 | 40,00", totalMarco}},
        {"RelLancSOMA",
         kMarco,
         {"CENTRAL | 1.500,00 | 900,00 | 0,00 | 0,00 | 0,00 | 600,00",
          "JARDIM | 300,00 | 0,00 | 0,00 | 0,00 | 0,00 | 300,00",
          "VILA D'OURO | 50,00 | 10,00 | 0,00 | 0,00 | 0,00 | 40,00", totalMarco}},
        {"RelLancSetorsoma",
         norte,
         {"Setor: NORTE", "CENTRAL | 1.500,00 | 900,00 | 0,00 | 0,00 | 0,00 | 600,00",
          "JARDIM | 300,00 | 0,00 | 0,00 | 0,00 | 0,00 | 300,00",
          "Subtotal Setor NORTE | 1.800,00 | 900,00 | 0,00 | 0,00 | 0,00 | 900,00",
          "Total geral | 1.800,00 | 900,00 | 0,00 | 0,00 | 0,00 | 900,00"}},
        {"RelLancSetorSomaMENSAL",
         norte,
         {"2010/02 | 1.300,00 | 200,00 | 0,00 | 0,00 | 0,00 | 1.100,00",
          "2010/03 | 500,00 | 700,00 | 0,00 | 0,00 | 0,00 | -200,00",
          "Total geral | 1.800,00 | 900,00 | 0,00 | 0,00 | 0,00 | 900,00"}},
        {"RelLancSetorgeralSOMAMAIOR",
         kMarco,
         {"NORTE | 1.800,00 | 900,00 | 0,00 | 0,00 | 0,00 | 900,00", "SUL | 50,00 | 10,00 | 0,00 | 0,00 | 0,00 | 40,00",
          totalMarco}},
        {"RelLancdtlancsinl",
         "{lanc.datalanc} >= Date(2010,1,1) and {lanc.datalanc} <= Date(2010,12,31)",
         {"2010/03 | 1.850,00 | 910,00 | 0,00 | 0,00 | 0,00 | 940,00",
          "2010/04 | 999,00 | 0,00 | 0,00 | 0,00 | 0,00 | 999,00",
          "Total geral | 2.849,00 | 910,00 | 0,00 | 0,00 | 0,00 | 1.939,00"}},
        {"RelLancCongTRI",
         "{LANC2009.datalanc} >= Date(2010,1,1) and {LANC2009.datalanc} <= Date(2010,12,31)and {LANC2009.SETOR}=5 "
         "and {LANC2009.SETOR}=5",
         {"Congregação: CENTRAL", "2010/02 | 1.000,00 | 200,00 | 0,00 | 0,00 | 0,00 | 800,00",
          "2010/03 | 500,00 | 700,00 | 0,00 | 0,00 | 0,00 | -200,00",
          "Subtotal Congregação CENTRAL | 1.500,00 | 900,00 | 0,00 | 0,00 | 0,00 | 600,00", "Congregação: JARDIM",
          "2010/02 | 300,00 | 0,00 | 0,00 | 0,00 | 0,00 | 300,00",
          "Subtotal Congregação JARDIM | 300,00 | 0,00 | 0,00 | 0,00 | 0,00 | 300,00",
          "Total geral | 1.800,00 | 900,00 | 0,00 | 0,00 | 0,00 | 900,00"}},
        {"RelLancDiario",
         kMarco,
         {"Dia: 01/03/2010", "01/03/2010 | CENTRAL | 02/2010 | 1.000,00 | 200,00 | 0,00 | 0,00 | 0,00 | 800,00",
          "01/03/2010 | JARDIM | 02/2010 | 300,00 | 0,00 | 0,00 | 0,00 | 0,00 | 300,00",
          "Subtotal Dia 01/03/2010 | 1.300,00 | 200,00 | 0,00 | 0,00 | 0,00 | 1.100,00", "Dia: 15/03/2010",
          "15/03/2010 | VILA D'OURO | 02/2010 | 50,00 | 10,00 | 0,00 | 0,00 | 0,00 | 40,00",
          "Subtotal Dia 15/03/2010 | 50,00 | 10,00 | 0,00 | 0,00 | 0,00 | 40,00", "Dia: 31/03/2010",
          "31/03/2010 | CENTRAL | 03/2010 | 500,00 | 700,00 | 0,00 | 0,00 | 0,00 | -200,00",
          "Subtotal Dia 31/03/2010 | 500,00 | 700,00 | 0,00 | 0,00 | 0,00 | -200,00", totalMarco}},
    };
    // The monthly sums group by referente, not by datalanc: both 01/03 rows refer to 02/2010, so
    // 2010/02 shows 1.000 + 300 = 1.300,00. RelLancdtlancsinl groups by the date instead, which
    // puts the April row, whose referente is 03/2010, under 2010/04.
    for (const auto& c : casos)
        EXPECT_EQ(linhas(QString("C:\\orvelarel\\") + c.arquivo + ".rpt", c.formula), c.esperado) << c.arquivo;

    // The detail reports list the same reports, each in its order.
    const auto linhasDe = [&](const char* arquivo, const QString& formula) {
        // Same as linhas, but the definition is loaded by bare file name, without the folder
        // prefix.
        return linhas(QString(arquivo) + ".rpt", formula);
    };
    // The date-ordered detail starts with the first 01/03 row and ends on the March total.
    EXPECT_EQ(linhasDe("RelLancdtlanc", kMarco).first(),
              "01/03/2010 | CENTRAL | 02/2010 | 1.000,00 | 200,00 | 0,00 | 0,00 | 0,00 | 800,00");
    EXPECT_EQ(linhasDe("RelLancdtlanc", kMarco).last(), totalMarco);
    EXPECT_EQ(linhasDe("RelLancSetor", norte),
              (QStringList{"Setor: NORTE", "Congregação: CENTRAL",
                           "01/03/2010 | 02/2010 | 1.000,00 | 200,00 | 0,00 | 0,00 | 0,00 | 800,00",
                           "31/03/2010 | 03/2010 | 500,00 | 700,00 | 0,00 | 0,00 | 0,00 | -200,00",
                           "Subtotal Congregação CENTRAL | 1.500,00 | 900,00 | 0,00 | 0,00 | 0,00 | 600,00",
                           "Congregação: JARDIM", "01/03/2010 | 02/2010 | 300,00 | 0,00 | 0,00 | 0,00 | 0,00 | 300,00",
                           "Subtotal Congregação JARDIM | 300,00 | 0,00 | 0,00 | 0,00 | 0,00 | 300,00",
                           "Subtotal Setor NORTE | 1.800,00 | 900,00 | 0,00 | 0,00 | 0,00 | 900,00",
                           "Total geral | 1.800,00 | 900,00 | 0,00 | 0,00 | 0,00 | 900,00"}));
    // Only the line counts are fixed for these two layouts.
    EXPECT_EQ(linhasDe("RelLancSetorGeral", kMarco).size(), 15);
    EXPECT_EQ(linhasDe("RelLancCongGERAL", kMarco).size(), 11);
    // The per-congregation sum prints the same lines as the plain sum.
    EXPECT_EQ(linhasDe("RelLancCongSOMATORIA", kMarco), linhasDe("RelLancSOMA", kMarco));
    // "3" is JARDIM's cod2, so one detail line remains and the total reads "1 registro".
    const QStringList discriminado = linhasDe("RelLancCong", kMarco + "and {lanc.codcon}=3");
    ASSERT_EQ(discriminado.size(), 2);
    EXPECT_TRUE(discriminado[0].contains(" | JARDIM | 01/03/2010 | 02/2010 | "));
    EXPECT_EQ(discriminado[1], "Total geral: 1 registro | 300,00 | 0,00 | 0,00 | 0,00 | 0,00 | 300,00");
}

TEST_F(RelLancTest, TheArrearsListNamesTheCongregationsWithoutLastMonthsReport)
{
    // Reference months are computed from the current date, so the test holds whenever it runs.
    const QDate hoje = QDate::currentDate();
    const QDate passado = hoje.addMonths(-1), antigo = hoje.addMonths(-3);
    // CENTRAL reported last month, JARDIM three months ago, VILA D'OURO never.
    addLanc("12", "CENTRAL", "5", "NORTE", hoje.toString(Qt::ISODate), passado.toString("MM/yyyy"), "1,00", "0,00",
            "1,00");
    addLanc("3", "JARDIM", "5", "NORTE", "2009-01-10", antigo.addMonths(-1).toString("MM/yyyy"), "1,00", "0,00",
            "1,00");
    addLanc("3", "JARDIM", "5", "NORTE", "2009-02-10", antigo.toString("MM/yyyy"), "1,00", "0,00", "1,00");
    // Only congregations without last month's reference are listed, grouped by sector. JARDIM
    // shows its newest reference and the date of that row, 10/02/2009; VILA D'OURO has blank
    // reference and date; CENTRAL is left out.
    EXPECT_EQ(linhas("ematrasolanc", {}),
              (QStringList{"Setor: NORTE", "3 | JARDIM | NORTE | " + antigo.toString("MM/yyyy") + " | 10/02/2009",
                           "Subtotal Setor NORTE: 1 registro", "Setor: SUL", "15 | VILA D'OURO | SUL |  | ",
                           "Subtotal Setor SUL: 1 registro", "Total geral: 2 registros"}));
}

TEST_F(RelLancTest, TheBalanceSheetFormulasTakeThePeriodAndThePayee)
{
    // The obreiros table is created only if missing, then worker 57 is added. CENTRAL's cod2 is
    // set to "15", so the congregation payee code below shows cod2, not COD 7.
    if (!db::isTable(DataFile::Main, "obreiros"))
        db::execute(DataFile::Main, "CREATE TABLE obreiros (Sistema INTEGER, Ficha TEXT, nome TEXT)");
    db::execute(DataFile::Main, "INSERT INTO obreiros (Sistema, Ficha, nome) VALUES (57, '57', 'PR. JOSE')");
    db::execute(DataFile::Main, "UPDATE congregacao SET cod2 = '15' WHERE COD = 7");
    auto* tela = screenAs<FrmBalanco>("frmbalanco");
    tela->show();
    // The screen opens without a frame, and its balanco and pago boxes start at 0 and 1; they
    // supply the last two clauses of every formula.
    EXPECT_TRUE(tela->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(tela->txtbalanco->text(), "0");
    EXPECT_EQ(tela->txtpago->text(), "1");
    tela->txtdatade2->setMaskedText("01/03/2007");
    tela->txtdataate2->setMaskedText("31/03/2007");
    // Leaving the start box reshows its date as "01-mar-07". Focusing it again restores the masked
    // form, which is the date the formula reads.
    sair(tela->txtdatade2);
    EXPECT_EQ(tela->txtdatade2->text(), "01-mar-07");
    const QString periodo = "{balanco.pagamento} >= Date(2007,3,1) and {balanco.pagamento} <= Date(2007,3,31)"
                            "and {balanco.balanco}=0 and {balanco.pago}=1";
    // Without a payee the payee's sheet is refused; the others ignore the lists.
    tela->CommandButton3->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Selecione o Obreiro ou a Congregação."});
    EXPECT_TRUE(reports.runs.empty());
    tela->txtobreiro->dropDown();
    ASSERT_TRUE(tela->txtobreiro->choose("PR. JOSE"));
    // A worker's payee code is 11 followed by Sistema padded to eight digits, so 57 gives
    // 1100000057. A congregation gets 12 followed by its cod2 the same way, so "15" gives
    // 1200000015.
    EXPECT_EQ(tela->txtcodcredor->text(), "1100000057");
    EXPECT_EQ(tela->txtcredor->text(), "PR. JOSE");
    tela->CommandButton3->click();
    EXPECT_EQ(reports.runs.back().selectionFormula, periodo + " and {balanco.codcredorpg}=1100000057");
    // The code box takes typing; a text that is no code selects nothing and prints nothing.
    for (const QString& typed : {QString("1 or {balanco.pago}=0"), QString("'; DROP TABLE pagar; --")}) {
        prompter.clear();
        reports.runs.clear();
        tela->txtcodcredor->clear();
        typeText(tela->txtcodcredor, typed);
        tela->CommandButton3->click();
        EXPECT_EQ(prompter.texts(), QStringList{"Selecione o Obreiro ou a Congregação."});
        EXPECT_TRUE(reports.runs.empty());
    }
    // Choosing a congregation replaces the payee code but leaves the worker name box as it was.
    tela->txtnomecomp->dropDown();
    ASSERT_TRUE(tela->txtnomecomp->choose("CENTRAL"));
    EXPECT_EQ(tela->txtobreiro->currentText(), "PR. JOSE");
    reports.runs.clear();
    // The four sheets run in button order. Only the third takes the payee clause; the others get
    // the bare period formula.
    for (QPushButton* b : {tela->CommandButton1, tela->CommandButton2, tela->CommandButton3, tela->CommandButton4})
        b->click();
    ASSERT_EQ(reports.runs.size(), 4u);
    const char* arquivos[] = {"RelBALSIN", "RelBALANA", "RelBALSINOBR", "RelBALSINGRAF"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(reports.runs[i].reportFile, QString("C:\\orvelarel\\") + arquivos[i] + ".rpt");
        EXPECT_EQ(reports.runs[i].selectionFormula,
                  i == 2 ? periodo + " and {balanco.codcredorpg}=1200000015" : periodo);
        EXPECT_NO_THROW(report::Prepared::make(report::Definition::load(reports.runs[i].reportFile),
                                               reports.runs[i].selectionFormula));
    }
    // The typed date comes back with the focus, and is what the formula reads.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(tela->txtdatade2, &in);
    EXPECT_EQ(tela->txtdatade2->maskedText(), "01/03/2007");
    prompter.clear();
    // An empty end date stops even the sheets that ignore the payee.
    tela->txtdataate2->setMaskedText("");
    tela->CommandButton1->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Digite a data final."});
    EXPECT_EQ(prompter.last().title, "Advertência");

    // Clicking the X label closes the screen and unloads it from the registry.
    tela->lblX->click();
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmbalanco"));
}

TEST_F(RelLancTest, TheBalanceSheetsReadTheSettledMovementsOfThePeriod)
{
    const auto mov = [](const char* pagamento, int pago, const char* tipo, const char* conta, const char* descricao,
                        const char* valor, const char* pg = "0") {
        // vencimento and pagamento both get the given date. The fixed credor 'X' and doc '1'
        // appear in the analytic lines.
        db::execute(DataFile::Main,
                    "INSERT INTO pagar (vencimento, pagamento, pago, Tipo, conta, descricao, credor, doc, valor, "
                    "codcredorpg) VALUES (?, ?, ?, ?, ?, ?, 'X', '1', ?, ?)",
                    {pagamento, pagamento, pago, tipo, conta, descricao, valor, pg});
    };
    // Only settled March rows count. The unpaid LUZ, the paid row dated 1000-01-01 and April's
    // OFERTAS are all left out, giving Entrada 300 + 200 = 500,00, Saida -700,00 and a total of
    // -200,00.
    mov("2007-03-05", 1, "Entrada", "OFERTAS", "oferta", "300,00", "1200000015");
    mov("2007-03-31", 1, "Entrada", "DIZIMOS", "dizimo", "200,00");
    mov("2007-03-10", 1, "Saida", "ALUGUEL", "aluguel", "-700,00", "1100000057");
    mov("2007-03-11", 0, "Saida", "LUZ", "não pago", "-50,00");
    mov("1000-01-01", 1, "Saida", "LUZ", "pago sem data", "-60,00");
    mov("2007-04-01", 1, "Entrada", "OFERTAS", "abril", "80,00");
    const QString periodo = "{balanco.pagamento} >= Date(2007,3,1) and {balanco.pagamento} <= Date(2007,3,31)"
                            "and {balanco.balanco}=0 and {balanco.pago}=1";
    // Within each type the accounts are sorted by name: DIZIMOS before OFERTAS.
    EXPECT_EQ(
        linhas("RelBALSIN", periodo),
        (QStringList{"Tipo: Entrada", "DIZIMOS | 200,00", "OFERTAS | 300,00", "Subtotal Tipo Entrada | 500,00",
                     "Tipo: Saida", "ALUGUEL | -700,00", "Subtotal Tipo Saida | -700,00", "Total geral | -200,00"}));
    // The payee clause keeps only the OFERTAS row with code 1200000015.
    EXPECT_EQ(
        linhas("RelBALSINOBR", periodo + " and {balanco.codcredorpg}=1200000015"),
        (QStringList{"Tipo: Entrada", "OFERTAS | 300,00", "Subtotal Tipo Entrada | 300,00", "Total geral | 300,00"}));
    const QStringList analitico = linhas("RelBALANA", periodo);
    EXPECT_TRUE(analitico.contains("05/03/2007 | oferta | X | 1 | 300,00"));
    EXPECT_TRUE(analitico.contains("10/03/2007 | aluguel | X | 1 | -700,00"));
    // "pago" also matches "não pago", so this one check covers the unpaid row, the undated paid
    // row and the April row.
    for (const QString& l : analitico) EXPECT_FALSE(l.contains("pago") || l.contains("abril")) << l.toStdString();

    // The chart's bars stand in proportion to each account's total.
    const auto prep = report::Prepared::make(report::Definition::load("RelBALSINGRAF"), periodo);
    // barLength is scaled by the largest absolute total, 700. With first argument 2, a value of
    // 300 gets 3/7 of the longest bar and 200 gets 2/7; with first argument 1 it gives no bar.
    const report::Layout layout(prep, QSizeF(11906, 16838), "IGREJA");
    const double maior = layout.barLength(2, -700);
    EXPECT_GT(maior, 1000);
    EXPECT_NEAR(layout.barLength(2, 300) / maior, 300.0 / 700, 1e-9);
    EXPECT_NEAR(layout.barLength(2, 200) / maior, 200.0 / 700, 1e-9);
    EXPECT_EQ(layout.barLength(1, 300), 0);
}

TEST_F(RelLancTest, ThePayablesScreenShowsTheBalanceSheetsModeless)
{
    auto* pagar = screenAs<FrmPagar>("frmpagar");
    pagar->show();
    // Payables is shown and made active before the toolbar press. The sheet it opens must then be
    // transient for it.
    QApplication::setActiveWindow(pagar);
    ASSERT_TRUE(pagar->Toolbar1->action("Balanço")->isEnabled());
    pagar->Toolbar1->press("Balanço");
    // No modal show is recorded: the balance sheets open modeless, unlike the ledger report
    // screen.
    EXPECT_TRUE(modal.shown.isEmpty());
    auto* w = ScreenRegistry::instance().loaded("frmbalanco");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), " Balancetes");
    // In front of the payables, and still without border or title bar.
    EXPECT_EQ(w->windowHandle()->transientParent(), pagar->windowHandle());
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowTitleHint));
}
