/*
 * Drives the holder-register screens through their toolbars the way a user would, then checks what
 * reaches the main data file and what the prompter is asked to show. DirigentesTest seeds one
 * sector and two congregations, Jardim with codes 7 and "07" and Vila Nova with code 12. It opens
 * a screen by name into tela, and every box, key and choice helper works through that pointer, so
 * abrir must run before any of them. addDirigente writes holder rows straight into a table for the
 * lookup, stepping, change and delete tests. RelDirigentesTest reuses the same seed to open the
 * printing screens and checks the report runs they request.
 */
#include "estruturatest.h"
#include "common/trataerro.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "structure/cargos.h"
#include "structure/frmdirigentes.h"
#include "structure/frmreldirigentes.h"
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {
class DirigentesTest : public EstruturaTest {
protected:
    void SetUp() override
    {
        // The base setup must run first, because the sector and congregations below are written
        // into the data file it prepares.
        EstruturaTest::SetUp();
        addSetor("CENTRO");
        addCongregacao(7, "Jardim", 1, "07");
        addCongregacao(12, "Vila Nova", 1);
    }
    // Keeps the opened screen in tela as well as returning it. Opening another name repoints every
    // helper at that screen.
    FrmDirigentes* abrir(const QString& nome = "frmdirigentes") { return tela = screenAs<FrmDirigentes>(nome); }
    QString box(const QString& name) { return boxText(findBox(tela, name)); }
    QWidget* form(const QString& name) { return findBox(tela, name); }
    void setBox(const QString& name, const QString& text) { setBoxText(findBox(tela, name), text); }
    // ASSERT_TRUE inside a void helper ends only this helper, not the calling test, so a failed
    // press is reported and the test goes on.
    void press(const QString& key) { ASSERT_TRUE(tela->Toolbar1->press(key)) << key.toStdString(); }
    static void escolher(SortedCombo* c, const QString& texto)
    {
        // Opens the list before choosing, so the pick takes the same path as a user selection. The
        // assertion names the text that could not be chosen.
        c->dropDown();
        ASSERT_TRUE(c->choose(texto)) << texto.toStdString();
    }
    // A holder row written straight into its table.
    void addDirigente(const QString& tabela, const QString& campo, int cod, const QString& nome,
                      const QString& congregacao = "Jardim")
    {
        // The name column is quoted and used as given, while the address column is built from its
        // lower-cased form, so campo "TES" writes "TES" and "tesendereco". Every row gets COD and
        // cod2 from cod, the codes 7 and 07, sector CENTRO, the given congregation name and the
        // address "Rua " + nome. A name other than Jardim therefore still carries Jardim's codes.
        db::execute(DataFile::Main,
                    QString("INSERT INTO %1 (COD, cod2, codcon, codcon2, nomecomp, setor, \"%2\", %3endereco) "
                            "VALUES (?, ?, '7', '07', ?, 'CENTRO', ?, ?)")
                        .arg(tabela, campo, campo.toLower()),
                    {cod, QString::number(cod), congregacao, nome, "Rua " + nome});
    }
    // The screen under test, set only by abrir.
    FrmDirigentes* tela = nullptr;
};
} // namespace

TEST_F(DirigentesTest, NovoThenSalvarStoresTheBoxesAsTypedWithTheChosenCongregation)
{
    abrir();
    // Each congregation box shows with its caption, one at a time.
    EXPECT_TRUE(tela->txtnomecomp2->isHidden());
    EXPECT_TRUE(captionOf(tela->txtnomecomp2)->isHidden());
    EXPECT_FALSE(tela->txtnomecomp->isHidden());
    EXPECT_EQ(captionOf(tela->txtnomecomp)->text(), "Congreg. :");
    // Novo swaps the boxes: the new-row congregation box and its caption appear, and the lookup
    // box hides.
    press("Novo");
    EXPECT_FALSE(tela->txtnomecomp2->isHidden());
    EXPECT_EQ(captionOf(tela->txtnomecomp2)->text(), "Cong. :");
    EXPECT_TRUE(tela->txtnomecomp->isHidden());
    EXPECT_TRUE(captionOf(tela->txtnomecomp)->isHidden());
    escolher(tela->txtnomecomp2, "Jardim");
    escolher(tela->txtsetor, "CENTRO");
    setBox("txtdirsetor", "Ana Souza");
    setBox("txtcod2", "12");
    setBox("txtdirsetorendereco", " Rua 1 ");
    setBox("txtdirsetortel", "5555");
    press("Salvar");
    // The name is upper-cased only in the confirmation text. No answer is queued, so the
    // confirmation is taken as accepted; the cancel test queues AnswerNo instead.
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados do Código ANA SOUZA ?"});
    EXPECT_EQ(prompter.last().title, "Orvela");
    EXPECT_EQ(prompter.last().icon, Icon::None);
    // COD follows the typed code 12, while codcon and codcon2 come from the chosen Jardim (7 and
    // 07), not from the code box. The name and the address keep their case and spaces as typed.
    const auto row = storedRow(DataFile::Main, "dirigentes", "cod2", "12");
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row["COD"], "12");
    EXPECT_EQ(row["codcon"], "7");
    EXPECT_EQ(row["codcon2"], "07");
    EXPECT_EQ(row["nomecomp"], "Jardim");
    EXPECT_EQ(row["setor"], "CENTRO");
    EXPECT_EQ(row["dir"], "Ana Souza");
    EXPECT_EQ(row["direndereco"], " Rua 1 ");
    EXPECT_EQ(row["dirtel"], "5555");
    EXPECT_EQ(row["dirbairro"], ""); // no substitute for an empty box
    // Every box empty but the congregation of new rows, which is hidden again.
    for (const char* b : {"txtdirsetor", "txtcod2", "txtsetor", "txtnomecomp", "txtcodcon", "txtdirsetortel"})
        EXPECT_EQ(box(b), "") << b;
    // The chosen congregation survives the clearing, ready for the next addition.
    EXPECT_EQ(box("txtnomecomp2"), "Jardim");
    EXPECT_TRUE(tela->txtnomecomp2->isHidden());
}

TEST_F(DirigentesTest, ATypedCongregationCountsAsChosenAndOneThatNamesNoneLeavesNoCode)
{
    abrir();
    press("Novo");
    // Typing the name in another case still finds Vila Nova's code 12. The stored name keeps the
    // typed case.
    tela->txtnomecomp2->setEditText("VILA NOVA");
    setBox("txtdirsetor", "Ana");
    setBox("txtcod2", "1");
    press("Salvar");
    auto row = storedRow(DataFile::Main, "dirigentes", "cod2", "1");
    EXPECT_EQ(row["codcon"], "12");
    EXPECT_EQ(row["nomecomp"], "VILA NOVA");
    press("Novo");
    // A name matching no congregation stores empty codes instead of keeping those of the previous
    // addition.
    tela->txtnomecomp2->setEditText("Sem Igreja");
    setBox("txtdirsetor", "Bia");
    setBox("txtcod2", "2");
    press("Salvar");
    row = storedRow(DataFile::Main, "dirigentes", "cod2", "2");
    EXPECT_EQ(row["codcon"], "");
    EXPECT_EQ(row["codcon2"], "");
}

TEST_F(DirigentesTest, SalvarWithoutANameClosesAndNoKeepsTheBoxesAndTheEntryState)
{
    abrir()->show();
    press("Novo");
    setBox("txtdirsetor", "Ana");
    setBox("txtcod2", "3");
    // A No answer keeps the typed boxes and the entry state (the new-row box stays visible) and
    // writes nothing.
    prompter.answers = {AnswerNo};
    press("Salvar");
    EXPECT_EQ(prompter.lastText(), "Inclusão cancelada");
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    EXPECT_EQ(prompter.last().title, "Orvela");
    EXPECT_EQ(box("txtdirsetor"), "Ana");
    EXPECT_FALSE(tela->txtnomecomp2->isHidden());
    EXPECT_EQ(count("dirigentes"), 0);

    prompter.clear();
    // With the name emptied, Salvar asks nothing and unloads the screen.
    setBox("txtdirsetor", "");
    press("Salvar");
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmdirigentes"));
    EXPECT_EQ(count("dirigentes"), 0);
}

TEST_F(DirigentesTest, ACodeThatIsNotANumberIsRefusedAndNothingIsAdded)
{
    abrir();
    // Novo is never pressed here. Each pass expects two prompts, the last being the refusal, and
    // afterwards only the code box is emptied.
    for (const char* codigo : {"7A", ""}) {
        prompter.clear();
        setBox("txtdirsetor", "Ana");
        setBox("txtcod2", codigo);
        press("Salvar");
        ASSERT_EQ(prompter.calls.size(), 2u) << codigo;
        EXPECT_EQ(prompter.last().text, "Código inválido ou em branco, por gentileza altere o Código escolhido e tente "
                                        "novamente ou se preferir cancele a operação");
        EXPECT_EQ(prompter.last().icon, Icon::Information);
        EXPECT_EQ(box("txtcod2"), "");
        EXPECT_EQ(box("txtdirsetor"), "Ana");
    }
    EXPECT_EQ(count("dirigentes"), 0);
}

TEST_F(DirigentesTest, ANameOrACongregationChosenFromItsListShowsThatRow)
{
    addDirigente("dirigentes", "dir", 4, "Carlos", "Vila Nova");
    addDirigente("dirigentes", "dir", 5, "Ana");
    abrir();
    // Choosing from the name list fills the whole row, both code boxes included. Choosing a
    // congregation then loads its holder, Carlos for Vila Nova.
    escolher(tela->txtnome, "Ana");
    EXPECT_EQ(box("txtcod2"), "5");
    EXPECT_EQ(box("txtcod"), "5");
    EXPECT_EQ(box("txtnomecomp"), "Jardim");
    EXPECT_EQ(box("txtdirsetorendereco"), "Rua Ana");
    EXPECT_EQ(box("txtcodcon2"), "07");
    escolher(tela->txtnomecomp, "Vila Nova");
    EXPECT_EQ(box("txtdirsetor"), "Carlos");
    EXPECT_EQ(box("txtcod2"), "4");
    // A name typed without a choice runs no lookup.
    tela->txtnome->setEditText("Ana");
    EXPECT_EQ(box("txtcod2"), "4");
}

TEST_F(DirigentesTest, SteppingStartsOnTheFirstRowUnshownAndStopsAtBothEnds)
{
    // The three rows get codes 1 to 3 and names D1 to D3, in that order.
    for (int i = 1; i <= 3; ++i) addDirigente("dirigentes", "dir", i, QString("D%1").arg(i));
    abrir();
    const struct {
        const char* key;
        const char* shown;
    } steps[] = {{"Proximo", "D2"},  {"Proximo", "D3"},  {"Proximo", "D3"},
                 {"Anterior", "D2"}, {"Anterior", "D1"}, {"Anterior", "D1"}};
    // Opening shows nothing, yet the position is already the first row, so the first Proximo shows
    // D2. Both ends stick: a third Proximo stays on D3 and a third Anterior stays on D1.
    for (const auto& s : steps) {
        press(s.key);
        EXPECT_EQ(box("txtdirsetor"), s.shown) << s.key;
    }
    // Closing and reopening resets the position, so Anterior on a fresh screen stays on D1.
    abrir("frmdirigentes")->close();
    abrir();
    press("Anterior");
    EXPECT_EQ(box("txtdirsetor"), "D1");
}

TEST_F(DirigentesTest, AlterarWritesTheBoxesIntoTheFirstRowWithTheCode)
{
    addDirigente("dirigentes", "dir", 5, "Ana");
    // Two rows share code 5, and only the first by rowid is rewritten, which leaves Outra
    // untouched.
    addDirigente("dirigentes", "dir", 5, "Outra");
    abrir();
    escolher(tela->txtnome, "Ana");
    setBox("txtdirsetor", "Ana Maria");
    setBox("txtdirsetorcidade", "Recife");
    // Here the congregation is typed over the shown row, and only the stored name follows it. The
    // codes stay the shown row's.
    tela->txtnomecomp->setEditText("Vila Nova");
    press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração do Dirigente -  Ana Maria  ?"});
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    const QStringList nomes = firstColumn(DataFile::Main, "SELECT dir FROM dirigentes ORDER BY rowid");
    EXPECT_EQ(nomes, (QStringList{"Ana Maria", "Outra"}));
    const auto row = storedRow(DataFile::Main, "dirigentes", "dir", "Ana Maria");
    EXPECT_EQ(row["dircidade"], "Recife");
    EXPECT_EQ(row["nomecomp"], "Vila Nova");
    EXPECT_EQ(row["codcon2"], "07"); // the shown row's codes
    EXPECT_EQ(box("txtdirsetor"), "Ana Maria");

    prompter.clear();
    // A code with no stored row makes Alterar do nothing, not even prompt.
    setBox("txtcod2", "99");
    press("Alterar");
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(DirigentesTest, ExcluirDeletesTheFirstRowWithTheCodeOrSaysItIsNotRegistered)
{
    addDirigente("dirigentes", "dir", 5, "Ana");
    addDirigente("dirigentes", "dir", 5, "Outra");
    abrir();
    // Code 8 matches no row, so only the not-registered notice appears.
    setBox("txtcod2", "8");
    press("Excluir");
    EXPECT_EQ(prompter.texts(), QStringList{"Dirigente Não Cadastrado"});
    EXPECT_EQ(prompter.last().icon, Icon::None);

    prompter.clear();
    escolher(tela->txtnome, "Ana");
    // The first Excluir is declined and deletes nothing. The second, with no queued answer,
    // deletes only Ana, the first of the two code-5 rows, and clears the boxes.
    prompter.answers = {AnswerNo};
    press("Excluir");
    EXPECT_EQ(count("dirigentes"), 2);
    press("Excluir");
    EXPECT_EQ(prompter.lastText(), "Confirma a Exclusão do Dirigente !!!");
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT dir FROM dirigentes"), QStringList{"Outra"});
    EXPECT_EQ(box("txtdirsetor"), "");
    EXPECT_EQ(box("txtcod2"), "");
}

// The other registers differ from the model by their table and texts.
TEST_F(DirigentesTest, EachRegisterKeepsItsOwnTableWithItsTexts)
{
    // Each case gives the screen, window title, frame title, table, name column, name box,
    // caption, the three texts, whether a separate new-row congregation box exists, and the
    // printing screen it opens.
    const struct {
        const char* tela;
        const char* caption;
        const char* moldura;
        const char* tabela;
        const char* campo;
        const char* caixa;
        const char* rotulo;
        const char* naoCadastrado;
        const char* exclusao;
        const char* alteracao;
        bool duas;
        const char* relatorio;
    } casos[] = {
        {"frmdirigentes", " Cadastro de Dirigentes", "Dirigentes de Congregação", "dirigentes", "dir", "txtdirsetor",
         "Dirigente :", "Dirigente Não Cadastrado", "Confirma a Exclusão do Dirigente !!!",
         "Confirma a Alteração do Dirigente -  ", true, "frmreldirigentes"},
        {"frmdirigentesetor", " Cadastro de Dirigentes de Setor", "Dir. de Setor", "dirigentesetor", "dirsetor",
         "txtdirsetor", "Dir. Setor :", "Dirigente de Setor Não Cadastrado",
         "Confirma a Exclusão do Dirigente deste Setor !!!", "Confirma a Alteração do Dirigente -  ", true,
         "frmreldirigentesetor"},
        {"frmtesoureiro", " Cadastro de Tesoureiros", "Tesoureiros", "tesoureiro", "TES", "txttes",
         "Tesoureiro :", "Tesoureiro Não Cadastrado", "Confirma a Exclusão do Tesoureiro !!!",
         "Confirma a Alteração do Tesoureiro -  ", false, "frmreltesoureiro"},
        {"frmsecretario", " Cadastro de Secretários", "Secretários", "secretario", "SEC", "txtsec",
         "Secretário :", "secretario Não Cadastrado", "Confirma a Exclusão do Secretário !!!",
         "Confirma a Alteração do secretario -  ", false, "frmrelsecretario"},
        {"FRMcirculo", " Cadastro de Dir. Circulo de Oração", "Dir. Círculo de Oração", "circulo", "cir", "txtcir",
         "Dir.Circulo :", "circulo Não Cadastrado", "Confirma a Exclusão do Dir. Circulo Oração !!!",
         "Confirma a Alteração do Dir. Círculo Oração -  ", false, "frmrelcirculo"},
        {"frmjovem", " Cadastro de Lider de Jovens", "Lider de Jovens", "jovem", "jo", "txtjo",
         "Jovem :", "jovem Não Cadastrado", "Confirma a Exclusão do Jovem !!!", "Confirma a Alteração do Jovem -  ",
         false, "frmreljovem"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tela);
        prompter.clear();
        abrir(c.tela);
        ASSERT_NE(tela, nullptr);
        EXPECT_EQ(tela->windowTitle(), c.caption);
        EXPECT_EQ(tela->findChild<QGroupBox*>()->title(), c.moldura);
        ASSERT_NE(captionOf(tela->txtnome), nullptr);
        EXPECT_EQ(captionOf(tela->txtnome)->text(), c.rotulo);
        EXPECT_EQ(tela->txtnome->objectName(), c.caixa);
        // Only the two holder screens have the second congregation box; on the others the pointer
        // is null.
        EXPECT_EQ(tela->txtnomecomp2 != nullptr, c.duas);
        EXPECT_TRUE(tela->Toolbar1->action("Imprimir")->isEnabled());

        press("Novo");
        // The single-box screens pick the congregation with the holder's congregation box itself.
        escolher(c.duas ? tela->txtnomecomp2 : tela->txtnomecomp, "Vila Nova");
        setBox(c.caixa, "Rita");
        // The state box and column are derived from the name box and the lower-cased column, for
        // example txttes + "uf" and tes + "uf".
        setBox(QString(c.caixa) + "uf", "PE");
        setBox("txtcod2", "21");
        press("Salvar");
        auto row = storedRow(DataFile::Main, c.tabela, "cod2", "21");
        ASSERT_FALSE(row.isEmpty());
        EXPECT_EQ(row[c.campo], "Rita");
        EXPECT_EQ(row[QString(c.campo).toLower() + "uf"], "PE");
        EXPECT_EQ(row["nomecomp"], "Vila Nova");
        EXPECT_EQ(row["codcon"], "12");
        if (!c.duas) EXPECT_EQ(box("txtnomecomp"), ""); // a stored addition empties it

        // Reloading Rita gives Alterar and Excluir a stored row to act on. The second Excluir
        // finds nothing left and shows the not-registered text.
        escolher(tela->txtnome, "Rita");
        EXPECT_EQ(box("txtnomecomp"), "Vila Nova");
        press("Alterar");
        EXPECT_EQ(prompter.lastText(), QString(c.alteracao) + "Rita  ?");
        press("Excluir");
        EXPECT_EQ(prompter.lastText(), c.exclusao);
        EXPECT_EQ(count(c.tabela), 0);
        press("Excluir");
        EXPECT_EQ(prompter.lastText(), c.naoCadastrado);

        // Imprimir shows the screen's printing screen modally, which is recorded in modal.shown.
        press("Imprimir");
        EXPECT_EQ(modal.shown.last(), c.relatorio);
        // Closed before the next pass, so abrir loads the next screen fresh.
        tela->close();
    }
}

TEST_F(DirigentesTest, TheSingleBoxRegistersHaveNoEntryStateAndAChoiceLoadsNoHolder)
{
    addDirigente("tesoureiro", "TES", 3, "Rui", "Vila Nova");
    abrir("frmtesoureiro");
    escolher(tela->txtnome, "Rui");
    // On a single-box screen, Novo empties the congregation box but keeps it visible. A later
    // congregation choice fills only its code, not a holder.
    press("Novo");
    EXPECT_EQ(box("txtnomecomp"), "");
    EXPECT_FALSE(tela->txtnomecomp->isHidden());
    escolher(tela->txtnomecomp, "Vila Nova");
    EXPECT_EQ(box("txttes"), "");
    EXPECT_EQ(box("txtcodcon"), "12");
}

TEST_F(DirigentesTest, AChangeKeepsTheCodesOfARenamedCongregationUnlessTheUserPutsAnother)
{
    const struct {
        const char* tela;
        const char* tabela;
        const char* campo;
        const char* caixa;
    } casos[] = {{"frmtesoureiro", "tesoureiro", "TES", "txttes"},
                 {"frmsecretario", "secretario", "SEC", "txtsec"},
                 {"FRMcirculo", "circulo", "cir", "txtcir"},
                 {"frmjovem", "jovem", "jo", "txtjo"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tela);
        // Written when the congregation was still called so; it is "Jardim" now.
        addDirigente(c.tabela, c.campo, 3, "Rui", "Jardim Antigo");
        abrir(c.tela);
        escolher(tela->txtnome, "Rui");
        auto* tel = form(QString(c.caixa) + "tel");
        // Keys are typed into the phone box with QTest, so they arrive as user input rather than
        // through setText.
        tel->setFocus();
        QTest::keyClicks(tel, "5555-1234");
        // Only the phone changed, so the stored congregation name and codes stay as the row had
        // them.
        press("Alterar");
        auto row = storedRow(DataFile::Main, c.tabela, "cod2", "3");
        EXPECT_EQ(row[QString(c.campo).toLower() + "tel"], "5555-1234");
        EXPECT_EQ(row["nomecomp"], "Jardim Antigo");
        EXPECT_EQ(row["codcon"], "7");
        EXPECT_EQ(row["codcon2"], "07");

        // Another congregation chosen from the list brings its codes.
        escolher(tela->txtnomecomp, "Vila Nova");
        press("Alterar");
        row = storedRow(DataFile::Main, c.tabela, "cod2", "3");
        EXPECT_EQ(row["nomecomp"], "Vila Nova");
        EXPECT_EQ(row["codcon"], "12");
        EXPECT_EQ(row["codcon2"], "12");

        // A typed name counts as chosen; one that names no congregation leaves no code.
        tela->txtnomecomp->lineEdit()->clear();
        tela->txtnomecomp->setFocus();
        QTest::keyClicks(tela->txtnomecomp, "Sem Igreja");
        press("Alterar");
        row = storedRow(DataFile::Main, c.tabela, "cod2", "3");
        EXPECT_EQ(row["nomecomp"], "Sem Igreja");
        EXPECT_EQ(row["codcon"], "");
        EXPECT_EQ(row["codcon2"], "");
        tela->close();
    }
}

namespace {
// Adds only a typed opener for the printing screens; the seed rows come from
// DirigentesTest::SetUp.
class RelDirigentesTest : public DirigentesTest {
protected:
    FrmRelDirigentes* rel(const QString& nome) { return screenAs<FrmRelDirigentes>(nome); }
};
} // namespace

TEST_F(RelDirigentesTest, OkPrintsTheHolderShownOrEveryRowAndGeralEveryRow)
{
    addDirigente("dirigentes", "dir", 12, "Ana");
    addDirigente("dirigentes", "dir", 4, "Bia");
    auto* t = rel("frmreldirigentes");
    EXPECT_EQ(t->windowTitle(), " Relatório de Dirigentes");
    EXPECT_EQ(t->Command2->text(), "Geral ( Todos os Dirigentes )");
    const QString arquivo = "C:\\orvelarel\\Reldirigentes.rpt";
    // Expects exactly one run since the last check and matches its file and formula. It then
    // clears the runs so the next check starts empty. ASSERT inside the lambda returns only from
    // the lambda.
    const auto expectRun = [&](const QString& formula) {
        ASSERT_EQ(reports.runs.size(), 1u);
        EXPECT_EQ(reports.runs[0].reportFile, arquivo);
        EXPECT_EQ(reports.runs[0].selectionFormula, formula);
        reports.runs.clear();
    };
    // With no holder chosen, Command1 prints every row (empty formula).
    t->Command1->click();
    expectRun("");
    escolher(t->txtnomecomp, "Ana");
    EXPECT_EQ(t->txtcod2->text(), "12");
    t->Command1->click();
    expectRun("{dirigentes.cod}=12");
    // The name shown is printed, never a code left from an earlier choice.
    t->txtnomecomp->setEditText("bia");
    t->Command1->click();
    expectRun("{dirigentes.cod}=4");
    // An unknown name prints nothing and shows the not-registered notice instead.
    t->txtnomecomp->setEditText("Ninguém");
    t->Command1->click();
    EXPECT_TRUE(reports.runs.empty());
    EXPECT_EQ(prompter.texts(), QStringList{"Dirigente Não Cadastrado"});
    // Geral ignores the name box and prints every row.
    t->Command2->click();
    expectRun("");
}

TEST_F(RelDirigentesTest, EachPrintingScreenRunsItsFileWithItsFormulaAndItsDefinitionPrints)
{
    // The cargos table drives this loop, so each register it lists is checked against its own
    // report texts and formula.
    for (const structure::Cargo& c : structure::cargos()) {
        SCOPED_TRACE(c.tela.toStdString());
        addDirigente(c.tabela, c.campoNome, 6, "Primeiro");
        addDirigente(c.tabela, c.campoNome, 6, "Segundo"); // the same code prints both
        addDirigente(c.tabela, c.campoNome, 9, "Terceiro");
        auto* t = rel(c.telaRelatorio);
        EXPECT_EQ(t->windowTitle(), c.tituloRelatorio);
        EXPECT_EQ(t->findChild<QGroupBox*>()->title(), c.molduraRelatorio);
        EXPECT_EQ(t->Command2->text(), c.geral);
        EXPECT_EQ(captionOf(t->txtnomecomp)->text(), c.rotuloRelatorio);
        // Two rows have code 6 and one has code 9. The formula ending "=6" prints both sixes but
        // not Terceiro; the empty formula prints all three.
        for (const bool umSo : {true, false}) {
            const QString text = printed({c.arquivo, umSo ? c.formula + "=6" : QString()});
            EXPECT_TRUE(text.contains("Primeiro"));
            EXPECT_TRUE(text.contains("Segundo"));
            EXPECT_EQ(text.contains("Terceiro"), !umSo);
        }
    }
}
