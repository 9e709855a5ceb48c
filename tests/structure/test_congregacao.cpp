/*
 * GoogleTest cases that drive the congregation screen through its toolbar keys, boxes and lookup
 * lists, then check the prompts the fixture's prompter recorded and the rows left in the
 * congregacao table. CongregacaoTest keeps the open screen in tela, so abrir must run before box,
 * setBox or press. Each case seeds its own sectors, congregations and users straight into the main
 * data file. Prompter answers, modal handlers and factory overrides are set before the key press
 * that reaches them.
 */
#include "estruturatest.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "structure/frmcongregacao.h"
#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {
// The single refusal text for a code that is blank, not a number or already taken; cases compare
// it whole.
const QString kRecusa = "Código já cadastrado ou em branco, por gentileza altere o Código escolhido e tente novamente "
                        "ou se preferir cancele a operação";

class CongregacaoTest : public EstruturaTest {
protected:
    // Returns the screen as well as storing it, so a case can chain abrir()->show().
    FrmCongregacao* abrir() { return tela = screenAs<FrmCongregacao>("frmcongregacao"); }
    QString box(const QString& name) { return boxText(findBox(tela, name)); }
    void setBox(const QString& name, const QString& text) { setBoxText(findBox(tela, name), text); }
    // A failed ASSERT inside this helper returns only from the helper, so the calling case goes on
    // running.
    void press(const QString& key) { ASSERT_TRUE(tela->Toolbar1->press(key)) << key.toStdString(); }
    FrmCongregacao* tela = nullptr;
};
} // namespace

// Novo numbers from COD, not cod2: with COD 41 and 3 stored, the next code is 41 + 1 = 42,
// although the largest cod2 is "99".
TEST_F(CongregacaoTest, NovoNumbersOneOnAnEmptyTableAndLargestPlusOneAfter)
{
    abrir();
    press("Novo");
    EXPECT_EQ(box("txtcod2"), "1");
    EXPECT_EQ(box("txtcod"), "1");
    // COD and cod2 are given different values on purpose, so the check shows which column the
    // numbering follows.
    addCongregacao(41, "SEDE", 1, "7");
    addCongregacao(3, "VILA", 1, "99");
    press("Novo");
    EXPECT_EQ(box("txtcod2"), "42");
}

TEST_F(CongregacaoTest, SalvarStoresADotInEveryEmptyTextAndTheEmptyMaskForTheBirthDate)
{
    // The first sector added, which txtsetor names by code 1.
    addSetor("CENTRO");
    abrir();
    press("Novo");
    setBox("txtnomecomp", "Vila Nova");
    setBox("txtsetor", "1");
    press("Salvar");
    // The confirmation is the only prompt, and the prompter's default answer lets the insert go
    // through.
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados do Código 1 ?"});
    EXPECT_EQ(prompter.last().title, "Orvela");
    const auto row = congregacao("1");
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row["COD"], "1");
    EXPECT_EQ(row["congregacao"], "Vila Nova");
    EXPECT_EQ(row["setor"], "1");
    // Every text field left empty on the form is stored as ".".
    for (const char* f : {"End",         "bairro",    "cidade",    "uf",        "cep",       "Tel",   "Ponto",
                          "Salao",       "Situacao",  "Horario",   "SETORNOME", "dirigente", "Ficha", "fichatxt",
                          "direndereco", "dirbairro", "dircidade", "diruf",     "dirtel",    "dircpf"})
        EXPECT_EQ(row[f], ".") << f;
    // An empty date is stored as its bare mask, not as ".".
    EXPECT_EQ(row["dirnascimento"], "__/__/____");
    // The boxes are cleared and no new number is taken.
    EXPECT_EQ(box("txtcod2"), "");
    EXPECT_EQ(box("txtnomecomp"), "");
    EXPECT_EQ(box("txtdirnascimento"), "__/__/____");
}

TEST_F(CongregacaoTest, ACodeThatIsNotANumberIsRefusedAndTheOtherBoxesStayAsTyped)
{
    addSetor("CENTRO");
    abrir();
    // A code with a letter and an empty code both meet the same refusal.
    for (const char* codigo : {"7A", ""}) {
        // Cleared on each pass, so the count of two prompts applies to one attempt.
        prompter.clear();
        setBox("txtnomecomp", "Vila Nova");
        setBox("txtcod2", codigo);
        setBox("txtsetor", "1");
        // Emptied so that the check below catches a "." written back into the form.
        setBox("txtTel", "");
        press("Salvar");
        ASSERT_EQ(prompter.calls.size(), 2u) << codigo;
        EXPECT_EQ(prompter.last().text, kRecusa);
        EXPECT_EQ(prompter.last().icon, Icon::Information);
        EXPECT_EQ(prompter.last().title, "Orvela");
        EXPECT_EQ(box("txtcod2"), "");
        // No stand-in is left in the boxes the user left empty.
        EXPECT_EQ(box("txtTel"), "");
        EXPECT_EQ(box("txtdirigente"), "");
        // Focus returns to the code box so the user can retype it.
        EXPECT_EQ(tela->focusWidget(), tela->txtcod2);
    }
    EXPECT_EQ(count("congregacao"), 0);
}

TEST_F(CongregacaoTest, WithoutASectorTheSaveSaysSoAndLeavesTheFormAsTheUserLeftIt)
{
    const qint64 centro = addSetor("CENTRO");
    // Shown because this case types real keystrokes and checks which box has focus.
    abrir()->show();
    press("Novo");
    EXPECT_EQ(box("txtcod2"), "1");
    typeText(tela->txtnomecomp, "VILA NOVA");
    // The text typed into txtsenha is stored in End, as the second save confirms.
    typeText(findBox(tela, "txtsenha"), "RUA DAS FLORES, 123");
    typeText(findBox(tela, "txtdirigente"), "MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS FERREIRA");
    // Snapshot of every box, compared after the refused save.
    const QMap<QString, QString> antes = boxTexts(tela);
    press("Salvar");
    // The missing sector is reported only after the insert has been confirmed.
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão dos dados do Código 1 ?",
                                             "Preencha o campo \"Cod.Setor\": ele não pode ficar em branco."}));
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    EXPECT_EQ(prompter.last().title, "Orvela");
    // Every box as it was: the code kept, no "." in the empty ones.
    EXPECT_EQ(boxesChanged(antes, tela), QStringList{});
    EXPECT_EQ(tela->focusWidget(), tela->txtsetor);
    EXPECT_EQ(count("congregacao"), 0);

    // The sector chosen from its list, the same form saves at once.
    tela->txtsetornome->dropDown();
    ASSERT_TRUE(tela->txtsetornome->choose("CENTRO"));
    prompter.clear();
    press("Salvar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados do Código 1 ?"});
    const auto row = congregacao("1");
    EXPECT_EQ(row["congregacao"], "VILA NOVA");
    EXPECT_EQ(row["End"], "RUA DAS FLORES, 123");
    // setor holds the id that addSetor returned.
    EXPECT_EQ(row["setor"], QString::number(centro));
    EXPECT_EQ(row["SETORNOME"], "CENTRO");
    // Tel was never typed, so it still becomes ".".
    EXPECT_EQ(row["Tel"], ".");
}

TEST_F(CongregacaoTest, ACodeAlreadyTakenIsRefusedWithTheSameMessage)
{
    addCongregacao(5, "SEDE");
    abrir();
    setBox("txtnomecomp", "Outra");
    setBox("txtcod2", "5");
    setBox("txtsetor", "1");
    press("Salvar");
    EXPECT_EQ(prompter.lastText(), kRecusa);
    // The taken code 5 is not overwritten; the table keeps its one row.
    EXPECT_EQ(count("congregacao"), 1);
}

// An empty name closes and unloads the screen, even with a code filled in.
TEST_F(CongregacaoTest, SalvarWithAnEmptyNameClosesTheScreenWithoutAQuestion)
{
    abrir()->show();
    setBox("txtcod2", "3");
    press("Salvar");
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmcongregacao"));
    EXPECT_EQ(count("congregacao"), 0);
}

TEST_F(CongregacaoTest, AnsweringNoToTheInsertShowsInclusaoCanceladaAndAddsNothing)
{
    abrir();
    setBox("txtnomecomp", "Vila");
    setBox("txtcod2", "1");
    setBox("txtsetor", "1");
    // The first question is answered No; the typed name stays in its box.
    prompter.answers = {AnswerNo};
    press("Salvar");
    EXPECT_EQ(prompter.lastText(), "Inclusão cancelada");
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    EXPECT_EQ(prompter.last().title, "Orvela");
    EXPECT_EQ(count("congregacao"), 0);
    EXPECT_EQ(box("txtnomecomp"), "Vila");
}

TEST_F(CongregacaoTest, ExcluirNeedsTheRightCongdel)
{
    addCongregacao(4, "SEDE");
    // beto has the congregacao right but not congdel.
    addUser("beto", "x", {"congregacao"});
    loginAs("beto");
    abrir();
    setBox("txtcod2", "4");
    press("Excluir");
    // The user name is shown in upper case, and this prompt carries a different title from the
    // save prompts.
    EXPECT_EQ(prompter.texts(), QStringList{"BETO ! Você não tem Direitos de Acesso para EXCLUIR. "});
    EXPECT_EQ(prompter.last().icon, Icon::Warning);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(count("congregacao"), 1);
}

TEST_F(CongregacaoTest, AConfirmedExcluirClearsTheBoxesAndShowsTheNextNumber)
{
    addCongregacao(4, "SEDE");
    addCongregacao(9, "VILA");
    addUser("ana", "x", {"congdel"});
    loginAs("ana");
    abrir();
    tela->txtnomecomp->dropDown();
    // Picking the name fills its code, 9.
    ASSERT_TRUE(tela->txtnomecomp->choose("VILA"));
    EXPECT_EQ(box("txtcod2"), "9");
    press("Excluir");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Exclusão desta Congregação !!!"});
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    // The default answer confirms, so only COD 4 remains; the next number shown is 4 + 1 = 5.
    EXPECT_EQ(count("congregacao"), 1);
    EXPECT_EQ(box("txtnomecomp"), "");
    EXPECT_EQ(box("txtcod2"), "5");
    EXPECT_EQ(tela->focusWidget(), tela->txtcod2);

    prompter.clear();
    setBox("txtcod2", "77");
    press("Excluir");
    // A code with no row is reported without an icon and without a question.
    EXPECT_EQ(prompter.texts(), QStringList{"Congregação Não Cadastrada"});
    EXPECT_EQ(prompter.last().icon, Icon::None);
}

TEST_F(CongregacaoTest, BrowseStartsOnTheFirstRowUnshownAndStopsAtBothEnds)
{
    // Rows C1, C2 and C3 with codes 10, 20 and 30.
    for (int i = 1; i <= 3; ++i) addCongregacao(i * 10, QString("C%1").arg(i));
    const struct {
        const char* passos;
        const char* mostra;
    } casos[] = {{"P", "C2"}, {"A", "C1"}, {"PPP", "C3"}, {"PPPA", "C2"}, {"PAA", "C1"}};
    for (const auto& c : casos) {
        // Reset so that each case starts on a freshly loaded screen.
        ScreenRegistry::instance().reset();
        abrir();
        for (const char* p = c.passos; *p; ++p) press(*p == 'P' ? "Proximo" : "Anterior");
        EXPECT_EQ(box("txtnomecomp"), c.mostra) << c.passos;
    }
    // The last case, PAA, leaves C1 shown, and its code 10 fills both boxes.
    EXPECT_EQ(box("txtcod"), "10");
    EXPECT_EQ(box("txtcod2"), "10");
    // Reaching either end raises no prompt.
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(CongregacaoTest, ChoosingASectorByNameTakesThatSectorsOwnCode)
{
    addSetor("BAIRRO CENTRO");
    // Sector ids 1 and 2; "CENTRO" must not match the other name, which also contains it.
    addSetor("CENTRO");
    abrir();
    tela->txtsetornome->dropDown();
    EXPECT_EQ(tela->txtsetornome->count(), 2);
    ASSERT_TRUE(tela->txtsetornome->choose("CENTRO"));
    EXPECT_EQ(box("txtsetor"), "2");
    tela->txtsetor->dropDown();
    // The lookup works the other way too: code 1 brings up its name.
    ASSERT_TRUE(tela->txtsetor->choose("1"));
    EXPECT_EQ(box("txtsetornome"), "BAIRRO CENTRO");
}

TEST_F(CongregacaoTest, AlterarWritesTheBoxesAsTheyStandAndNeverTheCode)
{
    addCongregacao(4, "SEDE");
    db::execute(DataFile::Main, "UPDATE congregacao SET Tel = '555'");
    abrir();
    tela->txtnomecomp->dropDown();
    tela->txtnomecomp->choose("SEDE");
    EXPECT_EQ(box("txtTel"), "555");
    setBox("txtTel", "");
    setBox("txtnomecomp", "SEDE NOVA");
    press("Alterar");
    // Alterar confirms by the code, with two spaces on each side of the dash.
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração da Congregação  -  4  ?"});
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    const auto row = congregacao("4");
    // Unlike Salvar, Alterar stores an empty box as "", not ".".
    EXPECT_EQ(row["Tel"], "");
    EXPECT_EQ(row["congregacao"], "SEDE NOVA");
    EXPECT_EQ(row["COD"], "4");

    prompter.clear();
    setBox("txtcod2", "99");
    // A code with no row makes Alterar do nothing, without a prompt.
    press("Alterar");
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(CongregacaoTest, LeaderBoxesWrittenByAnotherScreenAreKeptUntilSaved)
{
    // Written before the screen is shown: the write loads it hidden.
    ASSERT_TRUE(setScreenBoxText("frmcongregacao", "txtdirigente", "PR. JOÃO"));
    tela = screenAs<FrmCongregacao>("frmcongregacao");
    EXPECT_FALSE(tela->isVisible());
    // "Localizar" shows the ministers' register to a user with its right; its transfer fills the leader boxes.
    addUser("ANA", "segredo", {"pastores"});
    loginAs("ANA");
    // frmcadobreiros is replaced by a plain widget; the modal handler plays its transfer, writing
    // the leader boxes and then closing.
    ScreenRegistry::instance().overrideFactory("frmcadobreiros", [] { return new QWidget; });
    modal.on("frmcadobreiros", [](QWidget* w) {
        setScreenBoxText("frmcongregacao", "txtficha", "321");
        setScreenBoxText("frmcongregacao", "txtfichatxt", "321");
        setScreenBoxText("frmcongregacao", "txtdirnascimento", "07/09/1960");
        w->close();
    });
    setBox("txtnomecomp", "Vila");
    // Command1 is the button that opens the ministers' register.
    tela->Command1->click();
    EXPECT_EQ(modal.shown, QStringList{"frmcadobreiros"});
    // The name typed before the modal survives its transfer.
    EXPECT_EQ(box("txtnomecomp"), "Vila");
    setBox("txtcod2", "1");
    setBox("txtsetor", "1");
    press("Salvar");
    const auto row = congregacao("1");
    EXPECT_EQ(row["dirigente"], "PR. JOÃO");
    EXPECT_EQ(row["Ficha"], "321");
    EXPECT_EQ(row["fichatxt"], "321");
    EXPECT_EQ(row["dirnascimento"], "07/09/1960");
}

TEST_F(CongregacaoTest, ToolbarOpensTheChartTheReportsAndTheCalculatorModally)
{
    abrir();
    press("Grafico");
    press("Imprimir");
    tela->Command2->click();
    // Command2 opens the calculator; the screens are listed in the order they were opened.
    EXPECT_EQ(modal.shown, (QStringList{"frmgrafico", "frmrelcongregacao", "Frmcalc"}));
}

TEST_F(CongregacaoTest, ExcluirChecksWhoLoggedInNotWhatTheLoginBoxesShowLater)
{
    addCongregacao(4, "SEDE");
    addUser("ana", "x", {"congdel"});
    addUser("beto", "y", {"congregacao"});
    QWidget* login = ScreenRegistry::instance().screen("frmlogin");
    ASSERT_NE(login, nullptr);
    // Fills the login screen and clicks OK, which performs a real login.
    const auto entrar = [&](const QString& nome, const QString& senha) {
        setBoxText(findBox(login, "TXTNOME"), nome);
        setBoxText(findBox(login, "txtSenha"), senha);
        qobject_cast<QPushButton*>(findBox(login, "cmdOK"))->click();
    };
    entrar("beto", "y");
    // The name box is changed without confirming, so beto stays logged in.
    setBoxText(findBox(login, "TXTNOME"), "ana");
    abrir();
    setBox("txtcod2", "4");
    prompter.clear();
    press("Excluir");
    // The refusal still names BETO.
    EXPECT_EQ(prompter.texts(), QStringList{"BETO ! Você não tem Direitos de Acesso para EXCLUIR. "});

    entrar("ana", "x");
    // Likewise ana stays the logged-in user here, so the delete is allowed.
    setBoxText(findBox(login, "TXTNOME"), "beto");
    prompter.clear();
    press("Excluir");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Exclusão desta Congregação !!!"});
    // The default answer confirms, and the only row is deleted.
    EXPECT_EQ(count("congregacao"), 0);
}

// The user clicks into the middle of the empty birth date and types the date.
TEST_F(CongregacaoTest, AClickInAnEmptyDateBoxTypesTheDateFromItsStart)
{
    // Shown and activated so that clicks and keys reach the box through real focus.
    abrir()->show();
    tela->activateWindow();
    QApplication::setActiveWindow(tela);
    MaskedBox* data = tela->txtdirnascimento;
    userClick(data);
    ASSERT_TRUE(data->hasFocus());
    // The digits fill the mask from its first place, whatever spot the click landed on.
    userTypes(tela, "15031985");
    EXPECT_EQ(data->maskedText(), "15/03/1985");

    // Half typed, a click at the box's end goes on from the first free place.
    data->clearMask();
    userClick(data);
    userTypes(tela, "1503");
    findBox(tela, "txtTel")->setFocus();
    // Focus leaves and returns with a click near the right edge; typing resumes after "15/03", not
    // at the click.
    QTest::mouseClick(data, Qt::LeftButton, {}, QPoint(data->width() - 4, data->height() / 2));
    userTypes(tela, "1985");
    EXPECT_EQ(data->maskedText(), "15/03/1985");
}
