#pragma once
#include "accounts/chartparts.h"
#include "platform/ui/registerform.h"
#include "platform/ui/screen.h"

class QGroupBox;
class QPushButton;

namespace orv {
class SortedCombo;

// The account groups of the chart: a four-digit code, an upper-case name and a type.
class FrmContas : public Screen, public accounts::Botoes {
    Q_OBJECT
public:
    FrmContas();
    void novo();
    void salvar();
    void alterar();
    void excluir();
    void abreGrade();

    RegisterForm& form() { return m_form; }

    QLineEdit* txtcod;
    SortedCombo* txtdescricao;
    SortedCombo* txttipo;
    QLineEdit* txttipoID;
    QGroupBox* Frame1; // "Limite de Conta"
    QLineEdit *txtlimite, *txtaviso, *txtlimitereal, *txtultilizado;

private:
    RegisterForm m_form;
};

} // namespace orv
