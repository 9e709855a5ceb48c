#pragma once
#include "platform/ui/screen.h"
#include <memory>

class QPushButton;

namespace orv {

class RegisterForm;
namespace ministers {
class ListasDeCadastro;
}

// The seven lists of the ministers: by congregation, rank, sector, status and sector leadership.
class FrmRelPastor : public Screen {
    Q_OBJECT
public:
    FrmRelPastor();
    ~FrmRelPastor() override;
    RegisterForm& form() { return *m_form; }
    ministers::ListasDeCadastro& listas() { return *m_listas; }
    // Runs the option of that button (its checks, then its report).
    void executar(const QString& botao);

private:
    std::unique_ptr<RegisterForm> m_form;
    ministers::ListasDeCadastro* m_listas = nullptr;
};

} // namespace orv
