/*
 * Runs a two-step password change. Step one, ok, checks the old password typed against the
 * logged-in operator's stored row. It then enables the new-password pair and swaps cmdOk for
 * cmdtrc, which sits in the same grid cell. Step two, update, requires the operator to hold the
 * Update or administracao right. It then stores the new password for the login in the hidden
 * txtNome, which the search screen fills. Both steps re-read the operator's row rather than
 * trusting what step one saw.
 */
#include "shell/users/frmtrocarsenha.h"
#include "common/shared.h"
#include "common/trataerro.h"
#include "platform/ui/screenregistry.h"
#include "shell/users/usuarios.h"
#include "shell/usersfile.h"
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace orv {

ORVELA_SCREEN("frmtrocarsenha", FrmTrocarSenha);

FrmTrocarSenha::FrmTrocarSenha() : Screen("frmtrocarsenha", "Trocar Senha")
{
    auto* grid = new QGridLayout(this);
    // A box with a label takes the next free grid row. One without a label gets no row and stays
    // hidden, holding data only.
    auto box = [this, grid](const char* name, const char* label, bool secret) {
        auto* e = users::caixa(this, name, secret);
        if (label) {
            const int row = grid->rowCount();
            grid->addWidget(new QLabel(label, this), row, 0);
            grid->addWidget(e, row, 1, 1, 2);
        } else {
            e->hide();
        }
        return e;
    };
    Text1 = box("Text1", "Sistema:", false);
    txtusuario = box("txtusuario", "Usuario:", false);
    txtantiga = box("txtantiga", "Senha Antiga:", true);
    TxtSenha = box("TxtSenha", "Nova Senha:", true);
    TxtSenha2 = box("TxtSenha2", "Confirma Senha:", true);
    // txtNome and TxtNomecomp only carry the chosen user written by the search screen.
    txtNome = box("txtNome", nullptr, false);
    TxtNomecomp = box("TxtNomecomp", nullptr, false);
    Text1->setText("ORVELA");
    for (QLineEdit* e : {Text1, txtusuario}) {
        e->setEnabled(false);
        e->setStyleSheet("background: lightgray;");
    }
    TxtSenha->setEnabled(false);
    TxtSenha2->setEnabled(false);

    cmdOk = new QPushButton("OK", this);
    cmdOk->setObjectName("cmdOk");
    cmdOk->setDefault(true);
    cmdtrc = new QPushButton("OK", this);
    cmdtrc->setObjectName("cmdtrc");
    cmdtrc->hide();
    cmdtrc->setEnabled(false);
    cmdcancelar = new QPushButton("Cancelar", this);
    cmdcancelar->setObjectName("cmdcancelar");
    // cmdOk and cmdtrc share a cell; ok hides the first and shows the second.
    const int row = grid->rowCount();
    grid->addWidget(cmdOk, row, 1);
    grid->addWidget(cmdtrc, row, 1);
    grid->addWidget(cmdcancelar, row, 2);

    connect(txtusuario, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The comparison stops the loop: the setText fires textChanged again, but that time the
        // text is already upper-case, so nothing more is set.
        if (t != t.toUpper()) txtusuario->setText(t.toUpper());
    });
    users::conferirAoSair(TxtSenha, TxtSenha2);
    // Enter runs step one only while cmdOk is enabled, which means only before step one has
    // passed.
    connect(txtantiga, &QLineEdit::returnPressed, this, [this] {
        if (cmdOk->isEnabled()) cmdOk->click();
    });
    connect(cmdOk, &QPushButton::clicked, this, &FrmTrocarSenha::ok);
    connect(cmdtrc, &QPushButton::clicked, this, &FrmTrocarSenha::update);
    connect(cmdcancelar, &QPushButton::clicked, this, &QWidget::close);
}

void FrmTrocarSenha::load() { txtusuario->setText(UsuarioAtual()); }

void FrmTrocarSenha::ok()
{
    std::optional<shell::UserRow> operador;
    if (!Guarded([&] { operador = shell::findUser(UsuarioAtual()); })) return;
    if (!operador) return users::aviso(users::kUsuarioNaoEncontrado);
    // passwordOk upper-cases the typed text, so the old password matches whatever its case.
    if (!shell::passwordOk(*operador, txtantiga->text())) {
        users::aviso("Senha antiga não confere!");
        txtantiga->clear();
        txtantiga->setFocus();
        return;
    }
    TxtSenha->setEnabled(true);
    TxtSenha2->setEnabled(true);
    cmdtrc->setText("UpDate");
    TxtSenha->setFocus();
    cmdOk->setEnabled(false);
    cmdOk->hide();
    cmdtrc->setEnabled(true);
    cmdtrc->show();
    // The search screen is closed once the operator has proved who they are.
    if (QWidget* pesquisa = ScreenRegistry::instance().loaded("frmpesquisausuario")) pesquisa->close();
}

void FrmTrocarSenha::update()
{
    std::optional<shell::UserRow> operador;
    if (!Guarded([&] { operador = shell::findUser(UsuarioAtual()); })) return;
    if (!operador || !(operador->right("Update") || operador->right("administracao"))) {
        users::aviso("Voce não possui direitos para realizar essa opearação, por favor consulte o administrador do "
                     "sistema");
        close();
        return;
    }
    // UpDate may be pressed without leaving the confirmation box: checked again, and the screen
    // stays open for another try.
    if (!users::senhaNova(TxtSenha, TxtSenha2, "Nova senha em branco, por favor digite a nova senha!")) return;
    shell::UserChange r = shell::UserChange::Done;
    // TxtSenha2 equals TxtSenha after senhaNova. A txtNome login with no row gets the not-found
    // message, and the screen closes either way.
    if (!Guarded([&] { r = shell::setPassword(txtNome->text(), TxtSenha2->text()); })) return;
    users::aviso(r == shell::UserChange::Done ? QString("Senha alterada com sucesso!")
                                              : QString(users::kUsuarioNaoEncontrado));
    close();
}

} // namespace orv
