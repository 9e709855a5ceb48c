/*
 * Collects the data for the first administrator (user name, full name, the password twice and an
 * authorization password) and creates it in the users file. The constructor lays the boxes out in
 * a form and binds Criar to criar and Cancelar to closing the screen. criar checks the boxes in
 * order, and the first failed check shows its message and puts the focus on that box. It then
 * creates the administrator and closes the screen on every outcome except a failed creation.
 */
#include "shell/frmprimeiroadmin.h"
#include "common/trataerro.h"
#include "platform/ui/prompter.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include "shell/usersfile.h"
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace orv {

ORVELA_SCREEN("frmprimeiroadmin", FrmPrimeiroAdmin);

FrmPrimeiroAdmin::FrmPrimeiroAdmin() : Screen("frmprimeiroadmin", "Primeiro Administrador")
{
    auto* form = new QFormLayout(this);
    auto* intro = new QLabel("Nenhum usuário cadastrado. Cadastre o administrador do sistema.", this);
    intro->setWordWrap(true);
    form->addRow(intro);
    // Each box is named after its field, and a secret box hides what is typed; the label becomes
    // the form row's caption.
    auto box = [this, form](const char* name, const QString& label, bool secret) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        if (secret) e->setEchoMode(QLineEdit::Password);
        form->addRow(label, e);
        return e;
    };
    txtnomefunc = box("txtnomefunc", "Usuario :", false);
    txtnomecomp = box("txtnomecomp", "Nome Completo :", false);
    setContent(txtnomecomp, Content::Name);
    txtsenha = box("txtsenha", "Senha :", true);
    txtsenha2 = box("txtsenha2", "Confirme a Senha :", true);
    txtsenhaaut = box("txtsenhaaut", "Senha de Autorização :", true);
    cmdOK = new QPushButton("Criar", this);
    cmdOK->setObjectName("cmdOK");
    cmdCanc = new QPushButton("Cancelar", this);
    cmdCanc->setObjectName("cmdCanc");
    auto* row = new QHBoxLayout;
    row->addWidget(cmdOK);
    row->addWidget(cmdCanc);
    form->addRow(row);
    connect(cmdOK, &QPushButton::clicked, this, &FrmPrimeiroAdmin::criar);
    connect(cmdCanc, &QPushButton::clicked, this, &QWidget::close);
    installEnterAsTab(this);
}

void FrmPrimeiroAdmin::criar()
{
    auto refuse = [](const QString& text, QLineEdit* focus) {
        MsgBox(text, Buttons::Ok, Icon::Information, "Sistema");
        focus->setFocus();
    };
    if (txtnomefunc->text().trimmed().isEmpty()) return refuse("Informe o nome do usuário.", txtnomefunc);
    if (txtsenha->text().isEmpty()) return refuse("Informe a senha.", txtsenha);
    // The comparison ignores letter case, so "abc" and "ABC" count as matching passwords.
    if (txtsenha->text().toUpper() != txtsenha2->text().toUpper()) return refuse("As senhas não conferem.", txtsenha2);
    if (txtsenhaaut->text().isEmpty()) return refuse("Informe a senha de autorização.", txtsenhaaut);
    qint64 criado = 0;
    // When Guarded reports failure, the screen stays open with what was typed, so the user can try
    // again.
    const bool ok = Guarded([&] {
        // The names are trimmed, but both passwords go exactly as typed.
        criado = shell::createFirstAdministrator(txtnomefunc->text().trimmed(), txtnomecomp->text().trimmed(),
                                                 txtsenha->text(), txtsenhaaut->text());
    });
    if (!ok) return;
    // A zero result means that no administrator was created.
    if (!criado) {
        // Another workstation created the administrator while this dialog was open.
        MsgBox("Um administrador já foi cadastrado em outra estação. Entre com o usuário e a senha dele.", Buttons::Ok,
               Icon::Information, "Sistema");
        close();
        return;
    }
    MsgBox("Administrador cadastrado. Entre com o usuário e a senha.", Buttons::Ok, Icon::Information, "Sistema");
    close();
}

} // namespace orv
