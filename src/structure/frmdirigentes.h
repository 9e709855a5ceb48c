#pragma once
#include "platform/ui/registerscreen.h"
#include "structure/cargos.h"

namespace orv {
class SortedCombo;

// An office-holder register (congregation and sector leaders, treasurers, secretaries,
// prayer-circle and youth leaders): one screen, configured by its register.
class FrmDirigentes : public RegisterScreen {
    Q_OBJECT
public:
    explicit FrmDirigentes(const structure::Cargo& cargo);
    void novo() override;
    void salvar() override;
    void alterar() override;
    void excluir() override;
    const structure::Cargo& cargo() const { return m_cargo; }

    SortedCombo* txtsetor;
    SortedCombo* txtnomecomp2 = nullptr; // the congregation of a new row (two-box registers)
    SortedCombo* txtnomecomp;
    SortedCombo* txtnome; // the holder's name box (txtdirsetor, txttes, ...)
    QLineEdit* txtcod2;

private:
    // The congregation's codes of the box the write takes nomecomp from: those of the congregation
    // it names, empty when it names none.
    void tomarCongregacao(SortedCombo* box);
    void estadoEntrada(bool entrada);
    const structure::Cargo& m_cargo;
};

} // namespace orv
