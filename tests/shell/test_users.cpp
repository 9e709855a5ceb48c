/*
 * Drives the user administration screens: the FrmCad1 chooser, the FrmNovoUsuario form that
 * creates, changes or deletes a user, the FrmPesquisaUsuario list, the FrmTrocarSenha password
 * screen, plus login, FrmAutorizacao and the listUsers filter. The fixture resets the
 * authorization counters and logs in ADMIN, the only administrator; helpers open screens through
 * ScreenRegistry directly, so no right is checked on the way in. info and question check a prompt
 * with the title "Sistema", and the tests read results back through findUser, including rows
 * changed by another workstation through otherWorkstationExec.
 */
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "shell/authorization/frmautorizacao.h"
#include "shell/frmlogin.h"
#include "shell/users/frmcad1.h"
#include "shell/users/frmnovousuario.h"
#include "shell/users/frmpesquisausuario.h"
#include "shell/users/frmtrocarsenha.h"
#include "shell/usersfile.h"
#include "support/fixture.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include "shell/dispatch.h"
#include <QPushButton>
#include <QTableWidget>

using namespace orv;
using namespace orv::test;

namespace {
const QString kNaoEncontrado = "Usuário não encontrado!";

class UsersTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        // Resets FrmAutorizacao's counters so no test inherits them.
        FrmAutorizacao::zerarContadores();
        addUser("ADMIN", "chefe", {"administracao"});
        // Logged in with the name in lower case; the session is ADMIN.
        loginAs("admin");
    }
    // Only fetches the form; callers show it first.
    FrmNovoUsuario* novo() { return ScreenRegistry::instance().get<FrmNovoUsuario>("frmnovousuario"); }
    FrmPesquisaUsuario* pesquisa()
    {
        ScreenRegistry::instance().show("frmpesquisausuario", ShowMode::Modeless);
        return screenAs<FrmPesquisaUsuario>("frmpesquisausuario");
    }
    // Chooses the user on the search screen by a cell of the given column.
    FrmPesquisaUsuario* escolher(const QString& login, int coluna = 0)
    {
        auto* p = pesquisa();
        for (int r = 0; r < p->Grade2->rowCount(); ++r)
            if (p->Grade2->item(r, 0)->text() == login) p->Grade2->setCurrentCell(r, coluna);
        return p;
    }
    // If the form is already open, showing it brings it forward and the fields below overwrite
    // what it held.
    void preencher(const QString& nome, const QString& login, const QString& senha, const QString& confirma)
    {
        ScreenRegistry::instance().show("frmnovousuario", ShowMode::Modeless);
        novo()->TxtNomecomp->setText(nome);
        novo()->txtNome->setText(login);
        novo()->TxtSenha->setText(senha);
        novo()->TxtSenha2->setText(confirma);
    }
    bool loaded(const QString& name) { return ScreenRegistry::instance().isLoaded(name); }
    // The two steps of the password screen: the operator's own password, then the new one twice.
    static void trocarSenha(FrmTrocarSenha* t, const QString& antiga, const QString& nova)
    {
        t->txtantiga->setText(antiga);
        t->cmdOk->click();
        t->TxtSenha->setText(nova);
        t->TxtSenha2->setText(nova);
        t->cmdtrc->click();
    }
    // Checks the last prompt only and returns it for further checks.
    const ScriptedPrompter::Call& info(const QString& text)
    {
        const auto& c = prompter.last();
        EXPECT_EQ(c.text, text);
        EXPECT_EQ(c.icon, Icon::Information);
        EXPECT_EQ(c.title, "Sistema");
        return c;
    }
    void question(size_t index, const QString& text)
    {
        // An ASSERT failing here leaves only this helper, not the calling test.
        ASSERT_LT(index, prompter.calls.size());
        const auto& c = prompter.calls[index];
        EXPECT_EQ(c.text, text);
        EXPECT_EQ(c.buttons, Buttons::YesNo);
        EXPECT_EQ(c.icon, Icon::None);
        EXPECT_EQ(c.title, "Sistema");
    }
};
} // namespace

TEST_F(UsersTest, AnAdministratorCreatesFindsChangesAndDeletesAUser)
{
    // Bare widgets stand for the main window and the identity screen, so the login later in the
    // test builds neither.
    ScreenRegistry::instance().overrideFactory("MDIPrincipal2", [] { return new QWidget; });
    ScreenRegistry::instance().overrideFactory("frmidentidade", [] { return new QWidget; });
    auto* cad = screenAs<FrmCad1>("frmCad1");
    EXPECT_EQ(cad->windowTitle(), "Cadastro de Usuarios");
    cad->show();
    cad->cmdincluir->click();
    auto* u = novo();
    ASSERT_NE(u, nullptr);
    EXPECT_TRUE(u->isVisible());
    EXPECT_EQ(u->windowTitle(), "Novo Usuario");
    // A new user's authorization password starts as "tobilesk".
    EXPECT_EQ(u->txtsenhaaut->text(), "tobilesk");
    EXPECT_TRUE(u->cmdOk->isVisibleTo(u));
    EXPECT_FALSE(u->cmdalterar->isVisibleTo(u));
    EXPECT_FALSE(u->cmdexcluir->isVisibleTo(u));
    for (QCheckBox* c : u->findChildren<QCheckBox*>()) EXPECT_TRUE(c->isVisibleTo(u)) << c->objectName().toStdString();
    EXPECT_EQ(u->findChildren<QCheckBox*>().size(), 34);

    preencher("Maria da Silva", "tesouraria", "abc", "abc");
    u->direito("fiscal")->setChecked(true);
    u->cmdOk->click();
    // The only prompt is the confirmation, which goes through with no scripted answer.
    ASSERT_EQ(prompter.calls.size(), 1u);
    question(0, "Confirma Inclusão dos dados do usuário TESOURARIA ?");
    EXPECT_FALSE(loaded("frmnovousuario"));
    auto row = shell::findUser("TESOURARIA");
    ASSERT_TRUE(row);
    // ADMIN holds funcid 1, so the new user gets 2.
    EXPECT_EQ(row->funcid, 2);
    EXPECT_EQ(row->nomefunc, "TESOURARIA");
    EXPECT_EQ(row->nomecomp, "MARIA DA SILVA");
    for (const QString& r : shell::rightNames()) EXPECT_EQ(row->right(r), r == "fiscal") << r.toStdString();
    EXPECT_TRUE(shell::passwordOk(*row, "ABC"));
    EXPECT_TRUE(shell::authPasswordOk(*row, "TOBILESK"));
    // The stored password holds no plain text.
    EXPECT_FALSE(row->senha.contains("ABC"));

    // Found by its full name's cell; its rights changed.
    cad->cmdpesquisa->click();
    auto* p = escolher("TESOURARIA", 1);
    // ADMIN and TESOURARIA, the new user being second.
    ASSERT_EQ(p->Grade2->rowCount(), 2);
    EXPECT_EQ(p->Grade2->horizontalHeaderItem(0)->text(), "Usuario");
    EXPECT_EQ(p->Grade2->horizontalHeaderItem(1)->text(), "Nome Completo");
    EXPECT_EQ(p->Grade2->item(1, 1)->text(), "MARIA DA SILVA");
    p->cmdacesso->click();
    u = novo();
    EXPECT_EQ(u->windowTitle(), "Alterar Acesso");
    EXPECT_EQ(u->txtNome->text(), "TESOURARIA");
    EXPECT_EQ(u->TxtNomecomp->text(), "MARIA DA SILVA");
    // The login cannot be changed in Alterar Acesso.
    EXPECT_FALSE(u->txtNome->isEnabled());
    EXPECT_TRUE(u->direito("fiscal")->isChecked());
    u->direito("fiscal")->setChecked(false);
    u->direito("administracao")->setChecked(true);
    prompter.clear();
    u->cmdalterar->click();
    // Two prompts: the confirmation question, then the success message.
    question(0, "Tem certeza que deseja alterar os diretos de acesso do usuário TESOURARIA?");
    info("Os direitos de acesso foram alterados com sucesso!");
    EXPECT_FALSE(loaded("frmnovousuario"));
    row = shell::findUser("TESOURARIA");
    EXPECT_TRUE(row->right("administracao"));
    EXPECT_FALSE(row->right("fiscal"));

    // Its password changed by the administrator, who proves himself with his own, typed in lower case.
    escolher("TESOURARIA")->cmdtrocarsenha->click();
    auto* t = screenAs<FrmTrocarSenha>("frmtrocarsenha");
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(t->windowTitle(), "Trocar Senha");
    EXPECT_EQ(t->Text1->text(), "ORVELA");
    EXPECT_EQ(t->txtusuario->text(), "ADMIN");
    EXPECT_EQ(t->txtNome->text(), "TESOURARIA");
    EXPECT_EQ(t->TxtNomecomp->text(), "MARIA DA SILVA");
    EXPECT_FALSE(t->TxtSenha->isEnabled());
    prompter.clear();
    t->txtantiga->setText("chefe");
    t->cmdOk->click();
    EXPECT_TRUE(prompter.calls.empty());
    // The list closes once the operator's password is accepted.
    EXPECT_FALSE(loaded("frmpesquisausuario"));
    EXPECT_TRUE(t->cmdtrc->isVisibleTo(t));
    EXPECT_FALSE(t->cmdOk->isVisibleTo(t));
    EXPECT_EQ(t->cmdtrc->text(), "UpDate");
    EXPECT_TRUE(t->TxtSenha->isEnabled());
    t->TxtSenha->setText("nova");
    t->TxtSenha2->setText("nova");
    t->cmdtrc->click();
    info("Senha alterada com sucesso!");
    EXPECT_FALSE(loaded("frmtrocarsenha"));
    EXPECT_TRUE(shell::passwordOk(*shell::findUser("TESOURARIA"), "NOVA"));
    // The administrator's own password is left as it was.
    EXPECT_TRUE(shell::passwordOk(*shell::findUser("ADMIN"), "chefe"));

    // The new user logs in with the password in another case and passes an authorization dialog
    // with the default authorization password.
    auto* login = screenAs<FrmLogin>("frmlogin");
    login->TXTNOME->setText("Tesouraria");
    login->txtSenha->setText("NoVa");
    prompter.clear();
    login->cmdOK->click();
    EXPECT_TRUE(prompter.calls.empty());
    // The code field shows the new user's funcid.
    EXPECT_EQ(login->txtcoduser->text(), "2");
    auto* d = screenAs<FrmAutorizacao>("frmlogin2");
    EXPECT_EQ(d->txtNome->text(), "TESOURARIA"); // the user as the users file spells the name
    d->txtSenha->setText("Tobilesk");
    d->cmdOK->click();
    EXPECT_TRUE(prompter.calls.empty());
    // After the authorization the identity screen is the one shown modally.
    EXPECT_EQ(modal.shown, QStringList({"frmidentidade"}));

    // Deleted by the administrator; the list keeps it until reopened.
    loginAs("admin");
    cad->cmdpesquisa->click();
    p = escolher("TESOURARIA");
    p->cmdexcluir->click();
    u = novo();
    EXPECT_EQ(u->windowTitle(), "Excluir Usuario");
    EXPECT_TRUE(u->cmdexcluir->isVisibleTo(u));
    u->cmdexcluir->click();
    question(0, "Tem certeza que deseja Excluir o usuário TESOURARIA?");
    info("Excluido com Sucesso !");
    EXPECT_FALSE(loaded("frmnovousuario"));
    EXPECT_FALSE(shell::findUser("TESOURARIA"));
    EXPECT_EQ(p->Grade2->rowCount(), 2);
    EXPECT_TRUE(cad->isVisible()); // the chooser stays behind the screens it opened
}

// Each case leaves the form open with the full name kept and the table still holding ADMIN alone.
TEST_F(UsersTest, RegistrationRefusesWhatItCannotStoreAndKeepsTheTyping)
{
    // Empty full name: the screen closes, nothing asked or stored.
    preencher("", "X", "a", "a");
    novo()->cmdOk->click();
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_FALSE(loaded("frmnovousuario"));

    struct Caso {
        QString login, senha, confirma, aut;
        int resposta;
        QString mensagem;
        // Whether the confirmation question comes before the message, making two prompts instead
        // of one; the password checks come before it.
        bool pergunta;
        // Whether the login field is cleared: only an existing or blank login clears it, as
        // "admin" and "  " show.
        bool loginVazio;
    };
    const QString jaCadastrado = "Login já cadastrado ou em branco, por gentileza altere o login escolhido e tente "
                                 "novamente ou se preferir cancele a operação";
    const Caso casos[] = {
        {"novo", "a", "a", "tobilesk", AnswerNo, "Inclusão cancelada", true, false},
        {"admin", "a", "a", "tobilesk", AnswerYes, jaCadastrado, true, true},
        {"  ", "a", "a", "tobilesk", AnswerYes, jaCadastrado, true, true},
        {"novo", "", "", "tobilesk", AnswerYes, "Senha em branco, por favor digite a senha!", false, false},
        {"novo", "abc", "ABC", "tobilesk", AnswerYes, "Senha incorreta, por favor digite novamente!", false, false},
        {"novo", "a", "a", "", AnswerYes, "Senha de autorização em branco, por favor digite a senha de autorização!",
         false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        prompter.clear();
        preencher("Nome", c.login, c.senha, c.confirma);
        novo()->txtsenhaaut->setText(c.aut);
        // The answer goes only to the confirmation; cases that never ask leave it unused, and it
        // is cleared after each case.
        prompter.answers = {c.resposta};
        novo()->cmdOk->click();
        ASSERT_EQ(prompter.calls.size(), c.pergunta ? 2u : 1u);
        info(c.mensagem);
        EXPECT_TRUE(loaded("frmnovousuario"));
        EXPECT_EQ(novo()->TxtNomecomp->text(), "Nome");
        EXPECT_EQ(novo()->txtNome->text().isEmpty(), c.loginVazio);
        EXPECT_EQ(db::scalar(DataFile::Users, "SELECT COUNT(*) FROM func").toInt(), 1);
        prompter.answers.clear();
    }
}

TEST_F(UsersTest, LeavingTheConfirmationWithAnotherTextEmptiesBothPasswords)
{
    preencher("Nome", "novo", "Abc", "abc");
    // The confirmation check keeps case: "Abc" against "abc" is a mismatch and empties both
    // fields, while equal text passes silently.
    emit novo()->TxtSenha2->editingFinished();
    info("Senha incorreta, por favor digite novamente!");
    EXPECT_TRUE(novo()->TxtSenha->text().isEmpty());
    EXPECT_TRUE(novo()->TxtSenha2->text().isEmpty());
    prompter.clear();
    preencher("Nome", "novo", "abc", "abc");
    emit novo()->TxtSenha2->editingFinished();
    EXPECT_TRUE(prompter.calls.empty());
}

// The form is never closed between uses, so a button shown for one use stays shown for the next:
// after Excluir, Alterar Acesso still shows cmdexcluir.
TEST_F(UsersTest, EachUseShowsItsButtonsAndLeftoversOfAnEarlierUseStay)
{
    addUser("BRUNO", "x", {"fiscal", "Insert"});
    struct Uso {
        QPushButton* FrmPesquisaUsuario::*botao;
        QString legenda;
        bool incluir, atualizar, excluir;
    };
    // One open window through the uses in turn: a button shown by an earlier use stays shown.
    const Uso usos[] = {
        {&FrmPesquisaUsuario::cmdpesquisa, "Pesquisa de Usuario", false, false, false},
        {&FrmPesquisaUsuario::cmdacesso, "Alterar Acesso", false, true, false},
        {&FrmPesquisaUsuario::cmdexcluir, "Excluir Usuario", false, false, true},
        {&FrmPesquisaUsuario::cmdacesso, "Alterar Acesso", false, true, true},
    };
    for (const Uso& uso : usos) {
        SCOPED_TRACE(uso.legenda.toStdString());
        (escolher("BRUNO")->*uso.botao)->click();
        auto* u = novo();
        EXPECT_EQ(u->windowTitle(), uso.legenda);
        EXPECT_EQ(u->cmdOk->isVisibleTo(u), uso.incluir);
        EXPECT_EQ(u->cmdalterar->isVisibleTo(u), uso.atualizar);
        EXPECT_EQ(u->cmdexcluir->isVisibleTo(u), uso.excluir);
        EXPECT_TRUE(u->cmdfechar->isVisibleTo(u));
        // The authorization password is neither shown nor changed there.
        EXPECT_FALSE(u->txtsenhaaut->isEnabled());
        EXPECT_EQ(u->txtsenhaaut->text(), "");
        // Hidden rights are loaded as well as the visible ones.
        EXPECT_TRUE(u->direito("Insert")->isChecked());
        EXPECT_TRUE(u->direito("fiscal")->isChecked());
    }
    // "Novo Usuario" brings the open window forward unchanged.
    screenAs<FrmCad1>("frmCad1")->cmdincluir->click();
    // With the form open, cmdincluir brings it forward as it is, title included.
    EXPECT_EQ(novo()->windowTitle(), "Alterar Acesso");
    // Closed, it starts afresh.
    novo()->cmdfechar->click();
    screenAs<FrmCad1>("frmCad1")->cmdincluir->click();
    EXPECT_EQ(novo()->windowTitle(), "Novo Usuario");
    EXPECT_TRUE(novo()->txtNome->isEnabled());
    EXPECT_TRUE(novo()->txtsenhaaut->isEnabled());
}

// No cancels both the change and the deletion, and each closes the form.
TEST_F(UsersTest, AnsweringNoCancelsChangeAndDeletion)
{
    addUser("BRUNO", "x", {"fiscal", "Insert"});
    escolher("BRUNO")->cmdacesso->click();
    novo()->direito("fiscal")->setChecked(false);
    prompter.answers = {AnswerNo};
    novo()->cmdalterar->click();
    info("Alteração cancelada pelo usuário!");
    EXPECT_FALSE(loaded("frmnovousuario"));
    EXPECT_TRUE(shell::findUser("BRUNO")->right("fiscal"));

    escolher("BRUNO")->cmdexcluir->click();
    prompter.answers = {AnswerNo};
    novo()->cmdexcluir->click();
    info("Exclusão cancelada pelo usuário!");
    EXPECT_FALSE(loaded("frmnovousuario"));
    EXPECT_TRUE(shell::findUser("BRUNO"));

    // An update with no box changed writes back all 34 rights as they were.
    escolher("BRUNO")->cmdacesso->click();
    novo()->cmdalterar->click();
    info("Os direitos de acesso foram alterados com sucesso!");
    const auto row = shell::findUser("BRUNO");
    for (const QString& r : shell::rightNames())
        EXPECT_EQ(row->right(r), r == "fiscal" || r == "Insert") << r.toStdString();
}

// Protections of the connected user and of the last administrator.
TEST_F(UsersTest, TheLastAdministratorAndTheLoggedInUserStay)
{
    addUser("BRUNO", "x");
    // Nobody deletes themselves.
    escolher("ADMIN")->cmdexcluir->click();
    novo()->cmdexcluir->click();
    ASSERT_EQ(prompter.calls.size(), 1u);
    info("Não é possível excluir o usuário conectado ao sistema!");
    EXPECT_TRUE(loaded("frmnovousuario"));

    // The only administrator keeps the right and the row, whoever asks.
    loginAs("BRUNO");
    // Closed so the next use opens a fresh form.
    novo()->close();
    escolher("ADMIN")->cmdacesso->click();
    novo()->direito("administracao")->setChecked(false);
    novo()->cmdalterar->click();
    info("Não é possível retirar o acesso à Administração do último administrador do sistema!");
    EXPECT_TRUE(loaded("frmnovousuario"));
    EXPECT_TRUE(shell::findUser("ADMIN")->right("administracao"));
    novo()->close();
    escolher("ADMIN")->cmdexcluir->click();
    novo()->cmdexcluir->click();
    info("Não é possível excluir o último administrador do sistema!");
    EXPECT_TRUE(shell::findUser("ADMIN"));

    // With a second administrator both go through.
    novo()->close();
    escolher("BRUNO")->cmdacesso->click();
    novo()->direito("administracao")->setChecked(true);
    novo()->cmdalterar->click();
    // BRUNO is now a second administrator and the session user, so ADMIN is neither the last
    // administrator nor connected.
    escolher("ADMIN")->cmdexcluir->click();
    novo()->cmdexcluir->click();
    info("Excluido com Sucesso !");
    EXPECT_FALSE(shell::findUser("ADMIN"));
}

// A user deleted after the list or form was loaded is reported as not found, and the form closes.
TEST_F(UsersTest, AUserGoneSinceTheListWasLoadedIsNotReportedAsDone)
{
    addUser("BRUNO", "x");
    addUser("CARLA", "x");
    auto* p = escolher("BRUNO");
    p->cmdacesso->click();
    db::execute(DataFile::Users, "DELETE FROM func WHERE nomefunc = 'BRUNO'");
    novo()->cmdalterar->click();
    info(kNaoEncontrado);
    EXPECT_FALSE(loaded("frmnovousuario"));

    p->cmdpesquisa->click(); // still BRUNO on the list
    info(kNaoEncontrado);
    EXPECT_FALSE(loaded("frmnovousuario"));

    escolher("CARLA")->cmdtrocarsenha->click();
    db::execute(DataFile::Users, "DELETE FROM func WHERE nomefunc = 'CARLA'");
    auto* t = screenAs<FrmTrocarSenha>("frmtrocarsenha");
    // The operator's password in capitals is accepted; the missing user shows only at UpDate.
    t->txtantiga->setText("CHEFE");
    t->cmdOk->click();
    t->TxtSenha->setText("z");
    t->TxtSenha2->setText("z");
    t->cmdtrc->click();
    info(kNaoEncontrado);
}

// Refusals on the password screen, each one keeping or closing the screen as checked.
TEST_F(UsersTest, PasswordChangeRefusals)
{
    addUser("BRUNO", "velha");
    addUser("CARLA", "x", {"Update"});
    // A wrong current password, as often as typed.
    escolher("BRUNO")->cmdtrocarsenha->click();
    auto* t = screenAs<FrmTrocarSenha>("frmtrocarsenha");
    for (int i = 0; i < 4; ++i) {
        t->txtantiga->setText("errada");
        t->cmdOk->click();
        info("Senha antiga não confere!");
        EXPECT_TRUE(t->txtantiga->text().isEmpty());
        EXPECT_TRUE(t->cmdOk->isVisibleTo(t));
    }
    // The list stays loaded while the old password keeps failing; it closed once that password was
    // accepted.
    EXPECT_TRUE(loaded("frmpesquisausuario"));
    t->txtantiga->setText("chefe");
    t->cmdOk->click();
    // UpDate without leaving the confirmation, and an empty password, keep the screen open.
    t->TxtSenha->setText("um");
    t->TxtSenha2->setText("dois");
    t->cmdtrc->click();
    info("Senha incorreta, por favor digite novamente!");
    EXPECT_TRUE(t->TxtSenha->text().isEmpty());
    // The mismatch emptied the password field, so the second UpDate meets a blank password.
    t->cmdtrc->click();
    info("Nova senha em branco, por favor digite a nova senha!");
    EXPECT_TRUE(loaded("frmtrocarsenha"));
    // Cancelar leaves every password as it was.
    t->cmdcancelar->click();
    EXPECT_FALSE(loaded("frmtrocarsenha"));
    EXPECT_TRUE(shell::passwordOk(*shell::findUser("BRUNO"), "velha"));

    // An operator without Update and administracao is refused; with Update alone it goes through.
    loginAs("bruno");
    // BRUNO's lack of right is checked only at UpDate, after both steps, and the screen then
    // closes.
    escolher("CARLA")->cmdtrocarsenha->click();
    t = screenAs<FrmTrocarSenha>("frmtrocarsenha");
    EXPECT_EQ(t->txtusuario->text(), "BRUNO");
    trocarSenha(t, "VELHA", "n");
    info("Voce não possui direitos para realizar essa opearação, por favor consulte o administrador do sistema");
    EXPECT_FALSE(loaded("frmtrocarsenha"));
    EXPECT_TRUE(shell::passwordOk(*shell::findUser("CARLA"), "x"));

    loginAs("CARLA");
    escolher("BRUNO")->cmdtrocarsenha->click();
    t = screenAs<FrmTrocarSenha>("frmtrocarsenha");
    t->txtantiga->setText("x");
    // CARLA's own password "x", and her Update right alone, are enough to change another user's
    // password.
    t->cmdOk->click();
    t->TxtSenha->setText("n");
    t->TxtSenha2->setText("n");
    t->cmdtrc->click();
    info("Senha alterada com sucesso!");
    EXPECT_TRUE(shell::passwordOk(*shell::findUser("BRUNO"), "N"));
}

TEST_F(UsersTest, TheListFilterTakesPercentAndUnderscoreLiterally)
{
    // The filter names hold the LIKE wildcards and an accented capital.
    for (const char* n : {"A_B", "AXB", "A%C", "zeca", "Álvaro"}) addUser(n, "x");
    auto logins = [](const QString& filtro) {
        QStringList l;
        for (const auto& r : shell::listUsers(filtro)) l << r.nomefunc;
        return l;
    };
    // An empty filter lists everyone in capitals, ÁLVARO placed between ADMIN and AXB.
    EXPECT_EQ(logins(""), QStringList({"A%C", "A_B", "ADMIN", "ÁLVARO", "AXB", "ZECA"}));
    EXPECT_EQ(logins("_"), QStringList({"A_B"}));
    EXPECT_EQ(logins("%"), QStringList({"A%C"}));
    // The filter ignores case and accent: "alv" finds ÁLVARO.
    EXPECT_EQ(logins("alv"), QStringList({"ÁLVARO"}));
    // A quoted filter is matched as text and finds nothing.
    EXPECT_EQ(logins("' OR '1'='1"), QStringList());
    auto* p = pesquisa();
    ASSERT_EQ(p->Grade2->rowCount(), 6);
    EXPECT_EQ(p->Grade2->item(5, 0)->text(), "ZECA");
    // With nothing chosen, the chosen user is the first row.
    EXPECT_EQ(p->usuarioEscolhido(), "A%C");
}

TEST_F(UsersTest, EveryRightHasAVisibleBoxUnderAGroupCaption)
{
    ScreenRegistry::instance().show("frmnovousuario", ShowMode::Modeless);
    auto* u = novo();
    ASSERT_NE(u, nullptr);
    for (QCheckBox* c : u->findChildren<QCheckBox*>()) EXPECT_TRUE(c->isVisibleTo(u)) << c->objectName().toStdString();
    EXPECT_EQ(u->direitos().size(), 34);
    for (const QString& r : shell::rightNames()) EXPECT_NE(u->direito(r), nullptr) << r.toStdString();

    // Where each box stands in the rights frame: {row, column}.
    auto lugar = [](QCheckBox* c) {
        // Every box sits in a QGridLayout on its parent; getItemPosition gives its row and column,
        // and the spans are discarded.
        auto* grade = qobject_cast<QGridLayout*>(c->parentWidget()->layout());
        int linha = -1, coluna = -1, a, b;
        grade->getItemPosition(grade->indexOf(c), &linha, &coluna, &a, &b);
        return std::pair{linha, coluna};
    };
    // The two boxes of the original keep their captions and places: the administration box heads
    // the left column, the fiscal committee's stands in the right column level with the sector box.
    EXPECT_EQ(u->direito("administracao")->text(), "Administração - Cadastrar Usuarios");
    EXPECT_EQ(u->direito("fiscal")->text(), "Comissão Fiscal");
    const auto adm = lugar(u->direito("administracao"));
    EXPECT_EQ(adm.second, 0);
    // The administration box is on the top-most row of all boxes.
    for (QCheckBox* c : u->findChildren<QCheckBox*>()) EXPECT_LE(adm.first, lugar(c).first);
    // Fiscal is on the sector box's row, in column 1.
    EXPECT_EQ(lugar(u->direito("fiscal")), std::pair(lugar(u->direito("setor")).first, 1));
    // The other boxes sit under captions.
    QStringList legendas;
    for (QLabel* l : u->direito("setor")->parentWidget()->findChildren<QLabel*>()) legendas << l->text();
    EXPECT_TRUE(legendas.contains("Cadastros"));
    EXPECT_TRUE(legendas.contains("Estrutura"));
    EXPECT_TRUE(legendas.contains("Tesouraria e Seminário"));
    // With every box on view the screen still fits a 1366×768 display without scrolling.
    EXPECT_LE(u->minimumSizeHint().width(), 1366 - 8);
    EXPECT_LE(u->minimumSizeHint().height(), 728 - 34);
}

TEST_F(UsersTest, ASecretaryGivenMembersAndSectorsOpensThoseAndIsRefusedElsewhere)
{
    // Insert and setor are the only rights given.
    preencher("Joana Secretária", "joana", "abc", "abc");
    novo()->direito("Insert")->setChecked(true);
    novo()->direito("setor")->setChecked(true);
    novo()->cmdOk->click();
    const auto row = shell::findUser("JOANA");
    ASSERT_TRUE(row);
    for (const QString& r : shell::rightNames())
        EXPECT_EQ(row->right(r), r == "Insert" || r == "setor") << r.toStdString();

    const struct {
        shell::Place place;
        const char* entry;
        const char* screen;
        bool opens;
    } casos[] = {
        {shell::Place::Toolbar, "Membros", "Frmmembros", true},
        {shell::Place::Picture, "Picture9", "Frmmembros", true},
        {shell::Place::Toolbar, "Setor", "frmsetor", true},
        {shell::Place::Menu, "&Sistema > Cadastro de Usuarios", "frmCad1", false},
        {shell::Place::Toolbar, "Congregacao", "frmcongregacao", false},
        {shell::Place::Toolbar, "Lancamentos", "frmlancamentos", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entry);
        // Each case starts from a reset registry with plain screens for every Open binding, and
        // logs JOANA in again so no earlier case's screen or session carries over.
        ScreenRegistry::instance().reset();
        for (const shell::Binding& b : shell::bindings())
            if (b.action == shell::Action::Open)
                ScreenRegistry::instance().overrideFactory(b.screen, [s = b.screen] { return new Screen(s, s); });
        loginAs("JOANA");
        prompter.clear();
        modal.shown.clear();
        const shell::Binding* b = shell::findBinding(c.place, c.entry);
        ASSERT_NE(b, nullptr);
        // openBinding returns whether the screen opened, and a refusal asks exactly one warning.
        EXPECT_EQ(shell::openBinding(*b), c.opens);
        EXPECT_EQ(ScreenRegistry::instance().isLoaded(c.screen), c.opens);
        if (c.opens) {
            EXPECT_TRUE(prompter.calls.empty());
        } else {
            ASSERT_EQ(prompter.calls.size(), 1u);
            EXPECT_EQ(prompter.last().text,
                      "Você não tem direitos de acesso a esta tela, por favor contate o administrador do sistema.");
        }
    }
}

TEST_F(UsersTest, AnAccentedFullNameIsStoredAndShownInCapitalsOnEveryUserScreen)
{
    preencher("Joana Secretária", "joana", "abc", "abc");
    novo()->cmdOk->click();
    ASSERT_TRUE(shell::findUser("JOANA"));
    // The full name is stored in capitals with its accent kept.
    EXPECT_EQ(shell::findUser("JOANA")->nomecomp, "JOANA SECRETÁRIA");

    auto* p = escolher("JOANA", 1);
    QString naGrade;
    for (int r = 0; r < p->Grade2->rowCount(); ++r)
        if (p->Grade2->item(r, 0)->text() == "JOANA") naGrade = p->Grade2->item(r, 1)->text();
    EXPECT_EQ(naGrade, "JOANA SECRETÁRIA");
    for (auto uso :
         {&FrmPesquisaUsuario::alterarAcesso, &FrmPesquisaUsuario::pesquisar, &FrmPesquisaUsuario::excluirUsuario}) {
        (escolher("JOANA")->*uso)();
        ASSERT_NE(novo(), nullptr);
        EXPECT_EQ(novo()->TxtNomecomp->text(), "JOANA SECRETÁRIA");
        novo()->close();
    }

    escolher("JOANA")->cmdtrocarsenha->click();
    auto* t = screenAs<FrmTrocarSenha>("frmtrocarsenha");
    EXPECT_EQ(t->TxtNomecomp->text(), "JOANA SECRETÁRIA");
    EXPECT_EQ(t->txtNome->text(), "JOANA");
    // The name goes through a change of password unchanged.
    trocarSenha(t, "chefe", "nova");
    EXPECT_EQ(shell::findUser("JOANA")->nomecomp, "JOANA SECRETÁRIA");
}

// Two administrators change one user's rights from two workstations: the second change, made on
// the rights as they were, does not undo the first one unseen.
TEST_F(UsersTest, RightsChangedOnAnotherWorkstationAreNotOverwrittenUnseen)
{
    addUser("BRUNO", "x", {"fiscal"});
    const QString alterado = "Este registro foi alterado em outra estação depois que foi aberto aqui. Abra-o de novo "
                             "para ver a alteração antes de ";
    for (const char* botao : {"acesso", "excluir"}) {
        SCOPED_TRACE(botao);
        prompter.clear();
        auto* p = escolher("BRUNO");
        (QString(botao) == "acesso" ? p->cmdacesso : p->cmdexcluir)->click();
        // Done after the form has read the row, so the form holds stale rights.
        otherWorkstationExec(DataFile::Users, "UPDATE func SET pastores = 1 WHERE nomefunc = 'BRUNO'");
        novo()->direito("fiscal")->setChecked(false);
        (QString(botao) == "acesso" ? novo()->cmdalterar : novo()->cmdexcluir)->click();
        // The message ends with the verb of the refused action.
        EXPECT_EQ(prompter.lastText(), alterado + (QString(botao) == "acesso" ? "alterar." : "excluir."));
        const auto row = shell::findUser("BRUNO");
        ASSERT_TRUE(row);
        EXPECT_TRUE(row->right("fiscal"));
        EXPECT_TRUE(row->right("pastores"));
        novo()->close();
        // This workstation resets pastores so the next round starts from the same row.
        db::execute(DataFile::Users, "UPDATE func SET pastores = 0 WHERE nomefunc = 'BRUNO'");
    }
    // Opened again, the change goes through.
    prompter.clear();
    // Reopened, the form reads the current row and the change goes through.
    escolher("BRUNO")->cmdacesso->click();
    novo()->direito("fiscal")->setChecked(false);
    novo()->cmdalterar->click();
    info("Os direitos de acesso foram alterados com sucesso!");
    EXPECT_FALSE(shell::findUser("BRUNO")->right("fiscal"));
}
