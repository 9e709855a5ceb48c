#include "accounts/frmcontabil.h"
#include "common/usuarioatual.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "platform/ui/clicklabel.h"
#include "platform/ui/keytoolbar.h"
#include "shell/frmlogin.h"
#include "shell/frmprimeiroadmin.h"
#include "shell/usersfile.h"
#include "support/fixture.h"
#include "support/standins.h"
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace orv;
using namespace orv::test;

namespace {

class LoginTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", {"Insert"});
        addUser("BRUNO", "outra");
        ScreenRegistry::instance().overrideFactory("MDIPrincipal2", [this] { return main = new MainStandIn; });
        login = screenAs<FrmLogin>("frmlogin");
    }
    void press(const QString& name, const QString& password)
    {
        login->TXTNOME->setText(name);
        login->txtSenha->setText(password);
        login->cmdOK->click();
    }
    FrmLogin* login = nullptr;
    MainStandIn* main = nullptr;
};
} // namespace

TEST_F(LoginTest, SuccessfulLoginHidesItselfShowsTheMainWindowAndHoldsTheUser)
{
    login->show();
    press("ana", "SEGREDO");
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_FALSE(login->isVisible());
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(login->TXTNOME->text(), "ana"); // kept as typed
    EXPECT_EQ(login->txtcoduser->text(), "1");
    EXPECT_EQ(main->panel6, "  Usuário do Sistema :   ANA");
}

// One user is one stamp: a name typed in lower case at the login stamps the rows as the users file spells it,
// never "tesoureiro" beside "TESOUREIRO".
TEST_F(LoginTest, ANameTypedInLowerCaseStampsTheRowsAsTheUsersFileSpellsIt)
{
    addUser("TESOUREIRO", "caixa");
    login->show();
    login->activateWindow();
    QApplication::processEvents();
    QTest::keyClicks(login->TXTNOME, "tesoureiro");
    QTest::keyClicks(login->txtSenha, "caixa");
    login->cmdOK->click();
    ASSERT_TRUE(prompter.calls.empty()) << prompter.lastText().toStdString();
    EXPECT_EQ(login->TXTNOME->text(), "tesoureiro"); // the box keeps what was typed
    EXPECT_EQ(UsuarioLogado::atual().nome(), "TESOUREIRO");
    EXPECT_EQ(main->panel6, "  Usuário do Sistema :   TESOUREIRO");

    // An accounting entry saved now carries the stamp.
    auto* contabil = screenAs<FrmContabil>("frmcontabil");
    contabil->show();
    QApplication::processEvents();
    QTest::keyClicks(contabil->txthistorico, "Troco do caixa");
    prompter.answers = {AnswerYes};
    contabil->Toolbar1->press("Salvar");
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT usuario FROM caixacont"), QStringList{"TESOUREIRO"});
}

TEST_F(LoginTest, ThreeWrongPasswordsThenTheFourthPressEndsTheProgram)
{
    for (int i = 0; i < 3; ++i) {
        press("ANA", "errada");
        EXPECT_EQ(prompter.last().text, kSenhaErrada);
        EXPECT_EQ(prompter.last().title, "Sistema");
        EXPECT_EQ(prompter.last().icon, Icon::Information);
    }
    EXPECT_EQ(programEnds, 0);
    press("ANA", "segredo");
    EXPECT_EQ(prompter.last().text, kLimiteTentativas);
    EXPECT_EQ(prompter.last().title, "Login");
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(main, nullptr);
}

TEST_F(LoginTest, UnknownNamesAndQuotesAreNeverCounted)
{
    for (int i = 0; i < 6; ++i) {
        press(i % 2 ? "NINGUEM" : "O'BRIEN' OR '1'='1", "x");
        EXPECT_EQ(prompter.last().text, kNomeInvalido);
    }
    EXPECT_EQ(login->falhas(), 0);
    EXPECT_EQ(login->TXTNOME->text(), "NINGUEM"); // boxes keep their text
    press("ANA", "segredo");
    EXPECT_NE(main, nullptr);
    EXPECT_EQ(programEnds, 0);
}

TEST_F(LoginTest, FailureCountLastsAcrossLockAndRelogin)
{
    press("ANA", "x");
    press("ANA", "y");
    press("ANA", "segredo");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(login->falhas(), 2);

    // Locked: one wrong password, then the next press ends the program.
    modal.on("frmlogin", [this](QWidget*) {
        press("BRUNO", "errada");
        press("BRUNO", "outra");
    });
    login->bloquear();
    EXPECT_EQ(login->Label4->text(), "Sistema Bloqueado pelo Usuário");
    EXPECT_TRUE(login->cmdCanc->isHidden());
    EXPECT_EQ(prompter.texts().last(), kLimiteTentativas);
    EXPECT_EQ(programEnds, 1);
}

TEST_F(LoginTest, ReloginChangesTheCurrentUserAndUnlockingWithAnotherUserToo)
{
    press("ANA", "segredo");
    modal.on("frmlogin", [this](QWidget*) {
        EXPECT_TRUE(login->TXTNOME->text().isEmpty());
        press("bruno", "outra");
    });
    login->relogin();
    EXPECT_EQ(login->TXTNOME->text(), "bruno");
    EXPECT_EQ(login->txtcoduser->text(), "2");
    EXPECT_TRUE(login->txtSenha->text().isEmpty());
    EXPECT_EQ(main->panel6, "  Usuário do Sistema :   BRUNO");

    modal.on("frmlogin", [this](QWidget*) {
        EXPECT_EQ(login->TXTNOME->text(), "bruno"); // the lock leaves the name
        press("ANA", "segredo");
    });
    login->bloquear();
    EXPECT_EQ(login->TXTNOME->text(), "ANA");
    EXPECT_EQ(login->txtcoduser->text(), "1");
}

TEST_F(LoginTest, CancelAndSairEndTheProgramAtOnce)
{
    login->cmdCanc->click();
    EXPECT_EQ(programEnds, 1);
    login->Image2->click();
    EXPECT_EQ(programEnds, 2);
    EXPECT_TRUE(prompter.calls.empty());
}

// The login screen has no close box; a close the window system still sends (Alt+F4) is its SAIR: it ends the
// program at the start, and at a lock it ends the program too, never lifting the lock without a login.
TEST_F(LoginTest, AClosedLoginScreenEndsTheProgramAndNeverLiftsTheLock)
{
    login->show();
    login->windowHandle()->close();
    EXPECT_EQ(programEnds, 1);
    EXPECT_TRUE(login->isVisible());

    login->hide();
    press("ANA", "segredo");
    bool bloqueada = false;
    modal.on("frmlogin", [&](QWidget*) {
        login->windowHandle()->close();
        bloqueada = login->isVisible();
    });
    login->bloquear();
    EXPECT_TRUE(bloqueada);
    EXPECT_EQ(programEnds, 2);
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(LoginTest, ImageThreeLogsInAndEnterMovesToTheNextField)
{
    login->TXTNOME->setText("ANA");
    login->txtSenha->setText("segredo");
    login->Image3->click();
    EXPECT_NE(main, nullptr);
}

// The login reads as a finished dialog: its two pictures are buttons a user knows as such (raised,
// a picture of their own, a hand over them) and take a click through the window system; the buttons
// OK and Cancelar stand below the visible area, reached by the keyboard only, so that no command
// shows twice; the window has its painted background.
TEST_F(LoginTest, ItsPicturesAreButtonsItsKeyboardButtonsAreOutOfSightAndItHasItsBackground)
{
    ScreenRegistry::instance().show("frmlogin", ShowMode::Modeless);
    QApplication::processEvents();
    const auto naJanela = [this](const QWidget* w) { return QRect(w->mapTo(login, QPoint()), w->size()); };
    for (ClickLabel* figura : {login->Image3, login->Image2}) {
        SCOPED_TRACE(figura->objectName().toStdString());
        EXPECT_EQ(figura->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_NE(figura->frameShape(), QFrame::NoFrame);
        EXPECT_EQ(figura->frameShadow(), QFrame::Raised);
        bool temFigura = false;
        for (QLabel* l : figura->findChildren<QLabel*>()) temFigura = temFigura || !l->pixmap().isNull();
        EXPECT_TRUE(temFigura);
        EXPECT_TRUE(login->rect().contains(naJanela(figura)));
    }
    for (QPushButton* b : {login->cmdOK, login->cmdCanc}) {
        EXPECT_FALSE(b->isHidden()) << b->text().toStdString();
        EXPECT_TRUE(b->focusPolicy() & Qt::TabFocus) << b->text().toStdString();
        EXPECT_FALSE(login->rect().intersects(naJanela(b))) << b->text().toStdString();
    }
    EXPECT_TRUE(login->autoFillBackground());
    EXPECT_FALSE(login->palette().brush(QPalette::Window).textureImage().isNull());

    login->TXTNOME->setText("ANA");
    login->txtSenha->setText("segredo");
    userClick(login->Image3);
    EXPECT_NE(main, nullptr);
}

// With OK out of sight, the password typed and Enter still log in.
TEST_F(LoginTest, EnterAfterThePasswordLogsIn)
{
    ScreenRegistry::instance().show("frmlogin", ShowMode::Modeless);
    QApplication::processEvents();
    login->TXTNOME->setFocus();
    userTypes(login, "ana");
    userKey(login, Qt::Key_Return);
    EXPECT_TRUE(login->txtSenha->hasFocus());
    userTypes(login, "segredo");
    userKey(login, Qt::Key_Return);
    EXPECT_NE(main, nullptr);
    EXPECT_EQ(login->TXTNOME->text(), "ana");
}

TEST_F(LoginTest, AMissingUsersFileSaysSo)
{
    db::closeAll();
    Settings::instance().set("data_root", "/proc/orvela-nao-existe");
    Settings::instance().set("pg_host", "/proc/orvela-nao-existe"); // the server: unreachable
    press("ANA", "segredo");
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_TRUE(prompter.last().text.startsWith("Não foi possível abrir o arquivo de usuários."));
    EXPECT_EQ(login->falhas(), 0);
}

TEST_F(OrvelaTest, FirstStartCreatesTheAdministratorWithEveryRight)
{
    EXPECT_FALSE(shell::anyUser());
    auto* dlg = screenAs<FrmPrimeiroAdmin>("frmprimeiroadmin");
    dlg->txtnomefunc->setText("admin");
    dlg->txtnomecomp->setText("Administrador");
    dlg->txtsenha->setText("abc");
    dlg->txtsenha2->setText("ABD");
    dlg->cmdOK->click();
    EXPECT_EQ(prompter.last().text, "As senhas não conferem.");
    EXPECT_FALSE(shell::anyUser());
    dlg->txtsenha2->setText("ABC");
    dlg->cmdOK->click();
    EXPECT_EQ(prompter.last().text, "Informe a senha de autorização.");
    dlg->txtsenhaaut->setText("chave");
    dlg->cmdOK->click();
    const auto row = shell::findUser("ADMIN");
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->funcid, 1);
    EXPECT_EQ(row->nomecomp, "ADMINISTRADOR");
    for (const QString& r : shell::rightNames()) EXPECT_TRUE(row->right(r)) << r.toStdString();
    EXPECT_TRUE(shell::passwordOk(*row, "abc"));
    EXPECT_TRUE(shell::authPasswordOk(*row, "CHAVE"));
    EXPECT_FALSE(row->senha.contains("ABC")); // stored hashed
}

// Two workstations started on empty data both ask for the first administrator: the second one to
// press "Criar" is told an administrator exists and goes to the login; no second user with every
// right and no credential is made.
TEST_F(OrvelaTest, TwoFirstAdministratorDialogsCreateOneAdministrator)
{
    FrmPrimeiroAdmin a, b;
    for (auto [dlg, login] : {std::pair{&a, "admin"}, std::pair{&b, "outro"}}) {
        dlg->show();
        dlg->txtnomefunc->setText(login);
        dlg->txtnomecomp->setText("Administrador");
        dlg->txtsenha->setText("abc");
        dlg->txtsenha2->setText("abc");
        dlg->txtsenhaaut->setText("chave");
    }
    a.cmdOK->click();
    b.cmdOK->click();
    EXPECT_EQ(
        prompter.texts(),
        (QStringList{"Administrador cadastrado. Entre com o usuário e a senha.",
                     "Um administrador já foi cadastrado em outra estação. Entre com o usuário e a senha dele."}));
    EXPECT_EQ(firstColumn(DataFile::Users, "SELECT nomefunc FROM func"), QStringList{"ADMIN"});
    EXPECT_FALSE(a.isVisible());
    EXPECT_FALSE(b.isVisible());
}

TEST_F(OrvelaTest, UsersFileNumbersFromTheLargestAndRefusesDuplicateNames)
{
    EXPECT_EQ(addUser("A", "1"), 1);
    EXPECT_EQ(addUser("B", "1"), 2);
    db::execute(DataFile::Users, "DELETE FROM func WHERE funcid = 1");
    EXPECT_EQ(addUser("C", "1"), 3);
    try {
        addUser("c", "2");
        FAIL() << "a second C was accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), Error::kDuplicate);
    }
    EXPECT_TRUE(shell::readRight("b", "Select") == false);
    EXPECT_THROW(shell::readRight("ZZZ", "Insert"), Error);
}
