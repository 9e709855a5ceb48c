#pragma once
#include "platform/ui/registerform.h"
#include "platform/ui/screen.h"

class QListWidget;
class QPushButton;

namespace orv {

// The sector register: the names of all sectors, adding one by name and deleting the chosen one.
class FrmSetor : public Screen {
    Q_OBJECT
public:
    FrmSetor();
    void escolher(); // a name chosen in lstsetor
    void salvar();   // Salvar
    void excluir();  // excluirr

    QLineEdit* txtsetor;
    QListWidget* lstsetor;
    QPushButton* excluirr;
    QPushButton* Salvar;
    QPushButton* cmdfechar;

protected:
    void load() override;

private:
    RegisterForm m_form;
};

} // namespace orv
