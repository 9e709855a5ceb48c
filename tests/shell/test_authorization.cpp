#include "platform/os/settings.h"
#include "shell/authorization/frmautorizacao.h"
#include "shell/authorization/frmsenha.h"
#include "shell/frmlogin.h"
#include "shell/usersfile.h"
#include "platform/db/database.h"
#include "support/fixture.h"
#include "support/standins.h"
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// A ministers' register as the dialogs see it: a name box and a hidden subsidy box.
QWidget* registro(const QString& nome, const QString& ministro)
{
    // Builds a widget that the caller owns, named like a register screen; its boxes carry the
    // names the dialogs and findBox look up.
    auto* w = new QWidget;
    w->setObjectName(nome);
    auto* n = new QLineEdit(ministro, w);
    n->setObjectName("TXTNOME");
    auto* s = new QLineEdit(w);
    s->setObjectName("txtsubsidio");
    // The subsidy box starts hidden: only a successful frmlogin4 reveals it, and Esc leaves it
    // hidden.
    s->hide();
    return w;
}

class AuthTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        // The failure counters outlive each dialog and are kept per dialog name, so they are
        // zeroed here; otherwise one test's failures would carry into the next.
        FrmAutorizacao::zerarContadores();
        // Each user has a login password and a separate one the dialogs check: "chave" for ANA and
        // "segredo" for BRUNO, while BRUNO logs in with "outra".
        addUser("ANA", "senha", {}, "chave");
        addUser("BRUNO", "outra", {}, "segredo");
        loginAs("ana");
        auto& reg = ScreenRegistry::instance();
        reg.overrideFactory("MDIPrincipal2", [this] { return main = new MainStandIn; });
        reg.screen("MDIPrincipal2");
        // Models with an empty target show nothing on success (frmlogin4, frmlogincooperador), so
        // they get no replacement screen.
        for (const auto& m : FrmAutorizacao::modelos())
            if (*m.alvo) reg.overrideFactory(m.alvo, [] { return new QWidget; });
        reg.overrideFactory("frmloctorvesan", [] {
            auto* w = new QWidget;
            (new QLineEdit(w))->setObjectName("txtlocrecibo");
            return w;
        });
        masculino.reset(registro("frmcadobreiros", "JOSE PEREIRA"));
        feminino.reset(registro("frmcadobreiras", "MARTA LIMA"));
    }
    void TearDown() override
    {
        masculino.reset();
        feminino.reset();
        OrvelaTest::TearDown();
    }
    FrmAutorizacao* dialogo(const QString& nome, QWidget* opener = nullptr)
    {
        auto* d = screenAs<FrmAutorizacao>(nome);
        // Dialogs that act on the screen that opened them read it from the "opener" property; a
        // null opener leaves the property unset.
        if (d && opener) d->setProperty("opener", QVariant::fromValue(opener));
        return d;
    }
    void press(FrmAutorizacao* d, const QString& senha)
    {
        // Each press is one attempt: the password is set first, then OK is clicked.
        d->txtSenha->setText(senha);
        d->cmdOK->click();
    }
    bool loaded(const QString& name) { return ScreenRegistry::instance().isLoaded(name); }
    MainStandIn* main = nullptr;
    std::unique_ptr<QWidget> masculino, feminino;
};
} // namespace

TEST_F(AuthTest, EveryDialogAsItsTableSays)
{
    struct Esperado {
        const char* nome;
        const char* legenda;
        QChar mascara;
        const char* mostra; // the screen shown on success; empty: none
    };
    const Esperado tabela[] = {
        {"frmlogin2", "Senha de Autorização", 'X', "frmidentidade"},
        {"frmlogin3", " Senha de Exportação", '#', "frmexportar2"},
        {"frmlogin5", " Senha de autorização", 'X', "frmcredencial"},
        {"frmlogin4", " Senha de Autorização Sub", 'X', ""},
        {"frmloginObreiros", " Senha de Autorização", '#', "frmcredencialpastor"},
        {"frmloginobreiros2", " Senha de Autorização", '#', "FRMIDENTIDADEO"},
        {"frmloginobreiras", " Senha de Autorização", '#', "frmcredencialpastora"},
        {"frmloginevangelista", " Senha Credencial", '#', "frmcredencialevangelista"},
        {"frmloginpresbitero", " Senha Credencial", '#', "frmcredencialpresbitero"},
        {"frmdiacono", " Senha Credencial", '#', "frmcredencialdiacono"},
        {"frmlogincooperador", " Senha Credencial", '#', ""},
        {"frmloginexportarcooperador", " Senha de Autorização", '#', "frmexportarObreiros"},
        {"frmloginexportardiacono", " Senha de Exportação", '#', "frmexportarDiaconos"},
        {"frmloginexportarevangelista", " Senha de Exportação", '#', "frmexportarevangelista"},
        {"frmloginexportarpresbiteros", " Senha de Exportação", '#', "frmexportarpresbiteros"},
        {"frmloginexportarevangelistatorvesan", "Senha de Exportação", '#', "frmloctorvesan"},
    };
    // Every model must have a row here, so a model added without one fails this check.
    ASSERT_EQ(FrmAutorizacao::modelos().size(), std::size(tabela));
    // programEnds is cumulative across rows, so the expected count grows by one per row.
    int fins = 0;
    for (const Esperado& e : tabela) {
        SCOPED_TRACE(e.nome);
        auto* d = dialogo(e.nome, masculino.get());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8(e.legenda));
        EXPECT_EQ(d->txtNome->text(), "ana");
        d->txtSenha->setText("abc");
        // Each typed character displays as the mask, e.g. "XXX" for frmlogin2 and "###" for most
        // others.
        EXPECT_EQ(d->txtSenha->displayText(), QString(3, e.mascara));

        // Accepted in lower case.
        main->panel6.clear();
        modal.shown.clear();
        prompter.clear();
        press(d, "chave");
        EXPECT_TRUE(prompter.calls.empty());
        EXPECT_EQ(modal.shown, *e.mostra ? QStringList{e.mostra} : QStringList{});
        // Only the cooperator dialog stays loaded after success, because it hides rather than
        // closing, and it leaves the status line untouched.
        const bool fica = QString(e.nome) == "frmlogincooperador";
        EXPECT_EQ(loaded(e.nome), fica);
        EXPECT_EQ(main->panel6, fica ? QString() : QString("  Usuário do Sistema :   ANA"));

        // Three failures, then any press ends the program; nothing more is shown.
        d = dialogo(e.nome, masculino.get());
        d->show();
        modal.shown.clear();
        for (int i = 1; i <= 3; ++i) {
            // Each wrong password shows kSenhaErrada and selects the typed text, and the counter
            // goes 1, 2, 3.
            press(d, "errada");
            EXPECT_EQ(prompter.last().text, kSenhaErrada);
            EXPECT_EQ(prompter.last().title, "Sistema");
            EXPECT_EQ(prompter.last().icon, Icon::Information);
            EXPECT_EQ(d->txtSenha->selectedText(), "errada");
            EXPECT_EQ(FrmAutorizacao::falhas(e.nome), i);
        }
        EXPECT_EQ(programEnds, fins);
        // After three failures even the right password, here in upper case, hits the limit: the
        // title becomes "Login" and the program ends.
        press(d, "CHAVE");
        EXPECT_EQ(prompter.last().text, kLimiteTentativas);
        EXPECT_EQ(prompter.last().title, "Login");
        EXPECT_EQ(prompter.last().icon, Icon::Information);
        EXPECT_EQ(programEnds, ++fins);
        EXPECT_TRUE(modal.shown.isEmpty());
        d->close();
    }
    // The login screen keeps its own counter, which these dialog failures never touch.
    EXPECT_EQ(screenAs<FrmLogin>("frmlogin")->falhas(), 0);
}

TEST_F(AuthTest, SuccessesNeverLowerTheCountAndDialogsCountApart)
{
    auto* d = dialogo("frmlogin3");
    press(d, "x");
    press(d, "y");
    press(d, "CHAVE");
    EXPECT_EQ(modal.shown, QStringList{"frmexportar2"});
    // A success does not reset the count: x and y make 2, and after CHAVE it is still 2.
    EXPECT_EQ(FrmAutorizacao::falhas("frmlogin3"), 2);

    // Another dialog and the login screen start from nothing.
    auto* outro = dialogo("frmlogin2");
    press(outro, "x");
    press(outro, "chave");
    EXPECT_EQ(FrmAutorizacao::falhas("frmlogin2"), 1);
    auto* login = screenAs<FrmLogin>("frmlogin");
    login->TXTNOME->setText("ANA");
    login->txtSenha->setText("errada");
    login->cmdOK->click();
    // A failed login counts only on the login screen, so frmlogin2's count stays 1.
    EXPECT_EQ(login->falhas(), 1);

    // The reopened frmlogin3 still holds 2 failures; z makes 3, so the next press, though correct,
    // ends the program.
    d = dialogo("frmlogin3");
    press(d, "z");
    EXPECT_EQ(programEnds, 0);
    press(d, "chave");
    EXPECT_EQ(prompter.last().text, kLimiteTentativas);
    EXPECT_EQ(programEnds, 1);
}

// Esc cancels as the close box does, whatever the password box holds (the right password too).
TEST_F(AuthTest, TheCloseBoxOrEscOpensNothingAndForgivesNothing)
{
    const std::pair<const char*, std::function<void(FrmAutorizacao*)>> saidas[] = {
        {"close box", [](FrmAutorizacao* d) { d->close(); }},
        {"Esc", [](FrmAutorizacao* d) { QTest::keyClick(d->txtSenha, Qt::Key_Escape); }},
    };
    // The frmloginObreiros counter persists through closing and reopening: it is 1 after the
    // close-box round and 2 after the Esc round.
    int falhas = 0;
    for (const auto& [saida, sair] : saidas) {
        SCOPED_TRACE(saida);
        auto* d = dialogo("frmloginObreiros");
        d->show();
        press(d, "errada");
        ++falhas;
        EXPECT_EQ(d->txtSenha->text(), "errada");
        prompter.clear();
        d->txtSenha->setText("chave");
        // Leaving with the right password typed shows nothing, unloads the dialog and forgives no
        // failure.
        sair(d);
        EXPECT_TRUE(prompter.calls.empty());
        EXPECT_TRUE(modal.shown.isEmpty());
        EXPECT_FALSE(loaded("frmloginObreiros"));
        EXPECT_EQ(FrmAutorizacao::falhas("frmloginObreiros"), falhas);
        d = dialogo("frmloginObreiros");
        d->show();
        // A reopened dialog starts with an empty password and the name filled in again.
        EXPECT_TRUE(d->txtSenha->text().isEmpty());
        EXPECT_EQ(d->txtNome->text(), "ana");
        d->close();
    }
    // The subsidy stays hidden when the dialog is left with Esc.
    auto* d = dialogo("frmlogin4", feminino.get());
    d->show();
    d->txtSenha->setText("chave");
    QTest::keyClick(d->txtSenha, Qt::Key_Escape);
    EXPECT_FALSE(loaded("frmlogin4"));
    EXPECT_TRUE(findBox(feminino.get(), "txtsubsidio")->isHidden());
}

TEST_F(AuthTest, AfterSistemaLoginTheDialogsCheckTheNewUser)
{
    auto* login = screenAs<FrmLogin>("frmlogin");
    // The hook runs when relogin shows frmlogin modally; "OUTRA" is accepted against the stored
    // "outra".
    modal.on("frmlogin", [login](QWidget*) {
        login->TXTNOME->setText("bruno");
        login->txtSenha->setText("OUTRA");
        login->cmdOK->click();
    });
    login->relogin();
    EXPECT_EQ(main->panel6, "  Usuário do Sistema :   BRUNO");
    auto* d = dialogo("frmlogin5");
    EXPECT_EQ(d->txtNome->text(), "BRUNO"); // the user as the users file spells the name
    press(d, "chave");
    // ANA's dialog password is refused for BRUNO.
    EXPECT_EQ(prompter.last().text, kSenhaErrada);
    press(d, "segredo");
    EXPECT_EQ(modal.shown.last(), "frmcredencial");
    EXPECT_EQ(main->panel6, "  Usuário do Sistema :   BRUNO");
}

TEST_F(AuthTest, ADeletedOrUnknownUserIsRefusedWithoutCounting)
{
    auto* d = dialogo("frmdiacono");
    // Deleting the row from func leaves the session's user unknown to the dialogs.
    db::execute(DataFile::Users, "DELETE FROM func WHERE nomefunc = 'ANA'");
    // Five tries pass the three-failure limit, yet none is counted and the program goes on.
    for (int i = 0; i < 5; ++i) {
        press(d, "chave");
        EXPECT_EQ(prompter.last().text, kNomeInvalido);
        EXPECT_EQ(prompter.last().title, "Sistema");
    }
    // A name carrying quotes and an always-true clause is still refused as an unknown name, and
    // the counter stays 0.
    d->txtNome->setText("O'BRIEN' OR '1'='1");
    press(d, "chave");
    EXPECT_EQ(prompter.last().text, kNomeInvalido);
    EXPECT_EQ(FrmAutorizacao::falhas("frmdiacono"), 0);
    EXPECT_TRUE(modal.shown.isEmpty());
    EXPECT_EQ(programEnds, 0);
}

TEST_F(AuthTest, SubsidyAndConventionDialogsActOnTheScreenThatOpenedThem)
{
    // The subsidy box is revealed only on the opener (feminino), not on the other register.
    press(dialogo("frmlogin4", feminino.get()), "chave");
    EXPECT_FALSE(findBox(feminino.get(), "txtsubsidio")->isHidden());
    EXPECT_TRUE(findBox(masculino.get(), "txtsubsidio")->isHidden());
    EXPECT_TRUE(modal.shown.isEmpty());

    // The minister's name is copied from the opener's TXTNOME into frmloctorvesan's txtlocrecibo.
    press(dialogo("frmloginexportarevangelistatorvesan", feminino.get()), "chave");
    EXPECT_EQ(modal.shown, QStringList{"frmloctorvesan"});
    EXPECT_EQ(screenBoxText("frmloctorvesan", "txtlocrecibo"), "MARTA LIMA");
    // The box the ministers' screens write after the dialog closes exists.
    EXPECT_TRUE(setScreenBoxText("frmloginexportarevangelistatorvesan", "txtobreiro", "MARTA LIMA"));
}

TEST_F(AuthTest, TheCooperatorDialogHidesAndIsReadyForTheNextUser)
{
    auto* d = dialogo("frmlogincooperador");
    d->show();
    press(d, "chave");
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_TRUE(modal.shown.isEmpty());
    EXPECT_FALSE(d->isVisible());
    // The hidden dialog remains the loaded instance, so the next show reuses this same object.
    EXPECT_EQ(ScreenRegistry::instance().loaded("frmlogincooperador"), d);

    loginAs("BRUNO");
    // Showing it again refills the name with the new user and clears the password, so ANA's
    // password now fails.
    ScreenRegistry::instance().show("frmlogincooperador", ShowMode::Modal);
    EXPECT_EQ(d->txtNome->text(), "BRUNO");
    EXPECT_TRUE(d->txtSenha->text().isEmpty());
    press(d, "chave");
    EXPECT_EQ(prompter.last().text, kSenhaErrada);
}

TEST_F(AuthTest, PayrollLockOpensOnlyOnTheExactCode)
{
    auto* s = screenAs<FrmSenha>("FRMSENHA");
    EXPECT_EQ(s->windowTitle(), "SENHA");
    EXPECT_TRUE(s->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(s->Label1->text(), "SENHA DE AUTORIZAÇÃO");
    s->show();
    // Lower case, a trailing space, empty input and one character short are all refused: the text
    // stays, the lock stays visible and no message is shown.
    for (const char* errado : {"dezu948375607418", "DEZU948375607418 ", "", "DEZU94837560741"}) {
        s->Text1->setText(errado);
        s->Command1->click();
        EXPECT_EQ(s->Text1->text(), errado);
        EXPECT_TRUE(s->isVisible());
    }
    // The last try has 15 characters, so 15 mask characters are displayed.
    EXPECT_EQ(s->Text1->displayText(), QString(15, '#'));
    s->close(); // no border, no way round the code
    EXPECT_TRUE(loaded("FRMSENHA"));
    EXPECT_TRUE(prompter.calls.empty());
    // With no payroll_code setting, this exact code unloads the lock without ending the program.
    s->Text1->setText("DEZU948375607418");
    s->Command1->click();
    EXPECT_FALSE(loaded("FRMSENHA"));
    EXPECT_EQ(programEnds, 0);

    // Once payroll_code is set, only its value opens the lock and the earlier code is refused.
    Settings::instance().set("payroll_code", "Outro1");
    s = screenAs<FrmSenha>("FRMSENHA");
    s->Text1->setText("DEZU948375607418");
    s->Command1->click();
    EXPECT_TRUE(loaded("FRMSENHA"));
    s->Text1->setText("Outro1");
    s->Command1->click();
    EXPECT_FALSE(loaded("FRMSENHA"));

    // Command2 ends the program without any message.
    screenAs<FrmSenha>("FRMSENHA")->Command2->click();
    EXPECT_EQ(programEnds, 1);
    EXPECT_TRUE(prompter.calls.empty());
}
