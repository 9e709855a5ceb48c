/*
 * Declares the department register screen: a code box and a description combo over its own
 * RegisterForm, with slots for new, save, change, delete and choosing a description from the list.
 */
#pragma once
#include "platform/ui/registerform.h"
#include "platform/ui/screen.h"

class QPushButton;

namespace orv {
class SortedCombo;

// The departments: numbered names that the member lists select on.
class FrmDepartamento : public Screen {
    Q_OBJECT
public:
    FrmDepartamento();
    void novo();
    void salvar();
    void alterar();
    void excluir();
    void escolher(int index);

    RegisterForm& form() { return m_form; }

    QLineEdit* txtcod;
    SortedCombo* txtdescricao;
    QPushButton* cmdnovo;
    QPushButton* cmdsalvar;
    QPushButton* cmdalterar;
    QPushButton* cmdexcluir;
    QPushButton* cmdfechar;

private:
    void maiusculas();
    RegisterForm m_form;
};

} // namespace orv
