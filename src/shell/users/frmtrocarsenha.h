#pragma once
#include "platform/ui/screen.h"

class QPushButton;

namespace orv {

// Password change in two steps: the operator proves who they are with their own password,
// then the chosen user's login password is stored.
class FrmTrocarSenha : public Screen {
    Q_OBJECT
public:
    FrmTrocarSenha();
    void ok();     // step 1
    void update(); // step 2

    QLineEdit* Text1;
    QLineEdit* txtusuario;
    QLineEdit* txtantiga;
    QLineEdit* TxtSenha;
    QLineEdit* TxtSenha2;
    QLineEdit* txtNome; // the chosen user, written by the search screen
    QLineEdit* TxtNomecomp;
    QPushButton* cmdOk;
    QPushButton* cmdtrc;
    QPushButton* cmdcancelar;

protected:
    void load() override;
};

} // namespace orv
