/*
 * Exercises the missions cash screen and its period report. MissaoTest opens the screen into tela
 * and types an entry's five boxes through entrar. It reads grid columns through grade and the
 * stored outgoing amount through SQL in saida, and linha finds a grid row by its description.
 * RelMissaoTest opens the report screen in its setup and checks the dates it asks for, the
 * selection formula and what the engine prints. The last test makes a delete fail through a
 * trigger and checks that a later entry reaches a second connection.
 */
#include "estruturatest.h"
#include "common/trataerro.h"
#include "platform/ui/keytoolbar.h"
#include "structure/frmmissao.h"
#include "structure/frmrelmissao.h"
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {
class MissaoTest : public EstruturaTest {
protected:
    FrmMissao* abrir() { return tela = screenAs<FrmMissao>("frmmissao"); }
    QString box(const QString& name) { return boxText(findBox(tela, name)); }
    void setBox(const QString& name, const QString& text) { setBoxText(findBox(tela, name), text); }
    void press(const QString& key) { ASSERT_TRUE(tela->Toolbar1->press(key)) << key.toStdString(); }
    // Writes an entry with an ISO date, with empty doc and valor; the parameter named doc fills
    // the credor column.
    void addEntrada(const QString& iso, const QString& descricao, const QString& doc = "1")
    {
        db::execute(DataFile::Main,
                    "INSERT INTO missao (vencimento, descricao, credor, doc, valor) VALUES (?, ?, ?, '', '')",
                    {iso, descricao, doc});
    }
    // Box names do not follow the meaning: txtcredor takes the document number, txtdoc the
    // incoming amount and txtvalor the outgoing one, as the stored rows below confirm.
    void entrar(const QString& data, const QString& descricao, const QString& doc, const QString& entrada,
                const QString& saida)
    {
        setBox("txtvencimento", data);
        setBox("txtdescricao", descricao);
        setBox("txtcredor", doc);
        setBox("txtdoc", entrada);
        setBox("txtvalor", saida);
    }
    // As the tests read it, column 0 is the date, 1 the description, 2 the credor and 3 the
    // incoming amount.
    QStringList grade(int coluna)
    {
        QStringList out;
        for (int r = 0; r < tela->DBGrid1->rowCount(); ++r) out << tela->DBGrid1->item(r, coluna)->text();
        return out;
    }
    // The outgoing amount stored (read by name: a key map of the row may spell it "Valor").
    QString saida(const QString& descricao)
    {
        // value(0) yields an empty string when no row matches.
        return firstColumn(DataFile::Main, "SELECT valor FROM missao WHERE descricao = ?", {descricao}).value(0);
    }
    // indexOf gives -1 for a description the grid lacks, and that value is passed on unchanged.
    int linha(const QString& descricao) { return static_cast<int>(grade(1).indexOf(descricao)); }
    FrmMissao* tela = nullptr;
};
} // namespace

TEST_F(MissaoTest, SalvarAddsAtOnceWithBothAmountsInTheirStoredFormAndTheGridListsItByDate)
{
    addEntrada("2005-03-01", "Março");
    abrir();
    EXPECT_EQ(tela->windowTitle(), "Departamento Sarvel de Missões");
    EXPECT_EQ(grade(1), QStringList{"Março"});
    // Amounts typed with a decimal comma are stored with a thousands dot and two decimals: 1234,5
    // becomes 1.234,50 and 10 becomes 10,00. The date 15/02/05 is stored as 2005-02-15.
    entrar("15/02/05", "Oferta", "77", "1234,5", "10");
    press("Salvar");
    // Salvar adds without any confirmation prompt.
    EXPECT_TRUE(prompter.calls.empty());
    const auto row = storedRow(DataFile::Main, "missao", "descricao", "Oferta");
    EXPECT_EQ(row["vencimento"], "2005-02-15");
    EXPECT_EQ(row["credor"], "77");
    EXPECT_EQ(row["doc"], "1.234,50");
    EXPECT_EQ(saida("Oferta"), "10,00");
    // Oferta (15 February) comes before Março (1 March), so the grid lists by date.
    EXPECT_EQ(grade(1), (QStringList{"Oferta", "Março"}));
    EXPECT_EQ(grade(0)[0], "15/02/05");
    EXPECT_EQ(grade(3)[0], "1.234,50");
    // The cleared date box shows its empty mask and takes the focus for the next entry.
    EXPECT_EQ(box("txtvencimento"), "__/__/__");
    EXPECT_EQ(box("txtdescricao"), "");
    EXPECT_EQ(tela->focusWidget(), tela->txtvencimento);
}

TEST_F(MissaoTest, AnEmptyDateOrAnAmountThatIsNoneAddsNothingAndKeepsTheBoxes)
{
    abrir();
    entrar("", "Oferta", "1", "5", "");
    press("Salvar");
    EXPECT_EQ(prompter.texts(), QStringList{"Não pode haver campos em branco !!!"});
    // An impossible date, typed, is refused as a date, not as an empty box.
    tela->txtvencimento->setFocus();
    tela->txtvencimento->home(false);
    QTest::keyClicks(tela->txtvencimento, "310205");
    EXPECT_EQ(box("txtvencimento"), "31/02/05");
    press("Salvar");
    EXPECT_EQ(prompter.lastText(), "Digite uma data válida.");
    EXPECT_EQ(prompter.last().icon, Icon::Warning);
    EXPECT_EQ(tela->focusWidget(), tela->txtvencimento);
    // A non-numeric incoming amount is refused and the focus goes to txtdoc. That makes three
    // prompts in all, nothing is added, and the typed boxes are kept.
    entrar("01/02/05", "Oferta", "1", "cinco", "");
    press("Salvar");
    EXPECT_EQ(prompter.lastText(), "Digite um valor válido.");
    EXPECT_EQ(tela->focusWidget()->objectName(), "txtdoc");
    EXPECT_EQ(prompter.calls.size(), 3u);
    EXPECT_EQ(count("missao"), 0);
    EXPECT_EQ(box("txtdescricao"), "Oferta");
    EXPECT_EQ(box("txtdoc"), "cinco");
}

TEST_F(MissaoTest, AlterarChangesTheEntryChosenInTheGridNotTheFirstWithItsNumber)
{
    addEntrada("2005-02-01", "Primeira", "9");
    addEntrada("2005-02-02", "Segunda", "9");
    abrir();
    // Before a grid choice, Alterar does nothing.
    press("Alterar"); // nothing chosen
    EXPECT_TRUE(prompter.calls.empty());
    // Both rows have credor 9, so only the grid choice tells them apart.
    tela->escolher(linha("Segunda"));
    EXPECT_EQ(box("txtvencimento"), "02/02/05");
    EXPECT_EQ(box("txtcredor"), "9");
    setBox("txtvalor", "1234,5");
    // 30/02/05 is refused before any write, so Segunda's amount stays empty.
    setBox("txtvencimento", "30/02/05");
    press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"Digite uma data válida."});
    EXPECT_EQ(saida("Segunda"), "");
    prompter.clear();
    setBox("txtvencimento", "02/02/05");
    press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma esta Alteração?"});
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    // Only the chosen row changes, and the boxes are cleared.
    EXPECT_EQ(saida("Segunda"), "1.234,50");
    EXPECT_EQ(saida("Primeira"), "");
    EXPECT_EQ(box("txtcredor"), "");
    // Cleared: the next change has no entry to act on.
    prompter.clear();
    press("Alterar");
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(MissaoTest, ExcluirDeletesTheEntryChosenInTheGridOrSaysThereIsNone)
{
    addEntrada("2005-02-01", "Dízimo", "1");
    addEntrada("2005-02-02", "Dízimo", "2");
    abrir();
    // With no row chosen, Excluir shows only the not-registered notice.
    press("Excluir");
    EXPECT_EQ(prompter.texts(), QStringList{"CONTA NÃO CADASTRADA"});
    EXPECT_EQ(prompter.last().icon, Icon::None);
    prompter.clear();
    // Row 1 is the later date, credor 2. After the delete only credor 1 remains in both the table
    // and the grid, and the date box is reset to its mask.
    tela->escolher(1);
    press("Excluir");
    EXPECT_EQ(prompter.texts(), QStringList{"Deseja Excluir esta Conta!!!"});
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT credor FROM missao"), QStringList{"1"});
    EXPECT_EQ(grade(2), QStringList{"1"});
    EXPECT_EQ(box("txtvencimento"), "__/__/__");
}

TEST_F(MissaoTest, RelatorioOpensTheReportScreen)
{
    abrir();
    press("Relatorio");
    EXPECT_EQ(modal.shown, QStringList{"frmrelmissao"});
}

namespace {
class RelMissaoTest : public EstruturaTest {
protected:
    FrmRelMissao* t = nullptr;
    void SetUp() override
    {
        EstruturaTest::SetUp();
        // Opened after the base setup, so each test starts with a freshly loaded report screen.
        t = screenAs<FrmRelMissao>("frmrelmissao");
    }
};
} // namespace

// The checks are the chart's (one helper); here, that each box is checked and takes the focus back.
TEST_F(RelMissaoTest, BothDatesAreAskedForInTurn)
{
    // With only the final date set, the initial date is asked for first and takes the focus.
    t->txtdataate->setText("28/02/05");
    t->cmdimprimir->click();
    EXPECT_EQ(prompter.lastText(), "Digite a data inicial.");
    EXPECT_EQ(prompter.last().title, "Advertência");
    EXPECT_EQ(prompter.last().icon, Icon::Warning);
    EXPECT_EQ(t->focusWidget(), t->txtdatade);
    t->txtdatade->setText("01/02/05");
    // 29/02/05 is refused because February 2005 has 28 days.
    t->txtdataate->setText("29/02/05");
    t->cmdimprimir->click();
    EXPECT_EQ(prompter.lastText(), "Data final inválida.");
    EXPECT_EQ(t->focusWidget(), t->txtdataate);
    // An emptied final date gets its own notice, separate from an invalid one, and no report runs
    // at any point.
    t->txtdataate->clear();
    t->cmdimprimir->click();
    EXPECT_EQ(prompter.texts(),
              (QStringList{"Digite a data inicial.", "Data final inválida.", "Digite a data final."}));
    EXPECT_TRUE(reports.runs.empty());
}

TEST_F(RelMissaoTest, ThePeriodIncludesBothEndDays)
{
    t->txtdatade->setText("01/02/05");
    t->txtdataate->setText("28/02/05");
    t->cmdimprimir->click();
    ASSERT_EQ(reports.runs.size(), 1u);
    EXPECT_EQ(reports.runs[0].reportFile, "c:\\orvelarel\\Relcaixamissao.rpt");
    // Both ends are inclusive, 1 to 28 February 2005, written in the report's Date form.
    EXPECT_EQ(reports.runs[0].selectionFormula,
              "{missao.vencimento} >= Date(2005,2,1) and {missao.vencimento} <= Date(2005,2,28)");
    EXPECT_EQ(reports.runs[0].windowTitle, "Relatório de Caixa de Missões");
    EXPECT_EQ(reports.runs[0].destination, 0);

    // Through the engine: the entries of both end days are printed, those outside are not.
    db::execute(DataFile::Main,
                "INSERT INTO missao (vencimento, descricao, credor, doc, valor) VALUES "
                "('2005-01-31', 'Antes', '1', '', '1,00'), ('2005-02-01', 'Primeiro dia', '2', '', '2,00'), "
                "('2005-02-28', 'Último dia', '3', '1.000,00', '3,00'), ('2005-03-01', 'Depois', '4', '', '4,00')");
    // printed runs the recorded request against the rows just inserted, where 31 January and 1
    // March fall outside the period.
    const QString text = printed(reports.runs[0]);
    EXPECT_TRUE(text.contains("Primeiro dia"));
    EXPECT_TRUE(text.contains("Último dia"));
    EXPECT_FALSE(text.contains("Antes"));
    EXPECT_FALSE(text.contains("Depois"));
    // The last day's incoming amount is printed in its stored form.
    EXPECT_TRUE(text.contains("1.000,00"));
}

// A delete the database refuses is reported and undone: no transaction is left open, so the next
// entry reaches every workstation.
TEST_F(MissaoTest, AFailedDeleteIsRolledBackBeforeItIsReported)
{
    // The RAISE trigger below is SQLite syntax, so this test is limited to SQLite.
    ORVELA_SQLITE_ONLY();
    addEntrada("2005-02-01", "Dízimo");
    db::execute(DataFile::Main,
                "CREATE TRIGGER recusa BEFORE DELETE ON missao BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    abrir();
    tela->escolher(0);
    press("Excluir");
    // Two prompts are expected, the last carrying the refusal.
    ASSERT_EQ(prompter.calls.size(), 2u);
    EXPECT_EQ(prompter.lastText(), "Não pode haver campos em branco !!!"); // a refusal, as the reporter words it
    // An entry saved after the failure must be committed, not held inside a transaction left open
    // by the delete.
    entrar("03/02/05", "Oferta", "2", "", "5");
    press("Salvar");
    {
        // A second connection stands in for another workstation. It sees the kept Dízimo and the
        // new Oferta only if nothing is left uncommitted.
        QSqlDatabase outra = otherWorkstation(DataFile::Main, "outra");
        QSqlQuery q(outra);
        ASSERT_TRUE(q.exec("SELECT descricao FROM missao ORDER BY vencimento"));
        QStringList vistas;
        while (q.next()) vistas << q.value(0).toString();
        EXPECT_EQ(vistas, (QStringList{"Dízimo", "Oferta"}));
    }
    // The connection and its query went out of scope with the block above, so removeDatabase finds
    // no open handle.
    QSqlDatabase::removeDatabase("outra");
}
