#pragma once
#include "platform/ui/registerscreen.h"

class QComboBox;

namespace orv {
class MaskedBox;
class SortedCombo;

// The seminary register: the only writer of table seminario. Students are kept under the
// number the user types; they are found by number or by name, browsed, changed and deleted.
class FrmSeminario : public RegisterScreen {
    Q_OBJECT
public:
    FrmSeminario();
    void novo() override;
    void salvar() override;
    void alterar() override;
    void excluir() override;
    // A number or a name chosen from its list: that row is shown.
    void escolher(SortedCombo* lista, int index);

    QComboBox* txtregistro;
    SortedCombo* txtficha;
    SortedCombo* txtnome;
    QComboBox* txtpagamento;
    MaskedBox* txtnascimento;
    QLineEdit* txtsistema;
};

} // namespace orv
