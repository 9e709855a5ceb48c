#pragma once
#include "platform/ui/screen.h"
#include <memory>

class QPushButton;

namespace orv {

class RegisterForm;
namespace ministers {
class ListasDeCadastro;
}

// The subsidy reports: every account ("Geral"), or the account of a name picked from the list.
class FrmRelSubsidio : public Screen {
    Q_OBJECT
public:
    FrmRelSubsidio();
    ~FrmRelSubsidio() override;
    RegisterForm& form() { return *m_form; }
    void geral();
    void porNome();

    QPushButton* Command1;
    QPushButton* Command2;

private:
    std::unique_ptr<RegisterForm> m_form;
    ministers::ListasDeCadastro* m_listas = nullptr;
};

} // namespace orv
