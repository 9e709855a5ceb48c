#pragma once
#include "platform/ui/registerscreen.h"

class QPushButton;

namespace orv {
class SortedCombo;
namespace ministers {
class ListasDeCadastro;
}

// Health-plan enrolments: a holder, members or ministers, with up to four dependants;
// proposes the next number, adds, loads, browses, changes, deletes and prints them.
class FrmMedica : public RegisterScreen {
    Q_OBJECT
public:
    FrmMedica();
    void novo() override;
    void salvar() override;
    void alterar() override;
    void excluir() override;
    void escolherFicha(int index);
    void escolherNome(int index);
    // Every box empty but the user's; a transfer screen calls it by name before it fills the screen.
    Q_INVOKABLE void limpaCampos();

    SortedCombo* txtficha;
    SortedCombo* TXTNOME;
    SortedCombo* TXTREGISTRO;
    SortedCombo* txtplano;
    QLineEdit* txtusuario;

protected:
    void load() override;

private:
    ministers::ListasDeCadastro* m_listas;
};

// The enrolment sheet of the number on the enrolment screen, or of every enrolment.
class FrmRelMedica : public Screen {
    Q_OBJECT
public:
    FrmRelMedica();
    void relatorio();
    QPushButton* cmdrelmedica;
};

} // namespace orv
