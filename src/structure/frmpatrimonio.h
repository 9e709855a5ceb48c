#pragma once
#include "platform/ui/registerscreen.h"

class QComboBox;

namespace orv {
class SortedCombo;

// The property register: the only writer of table imoveis. Change and delete act on the row the
// screen shows, stepped to or picked by name.
class FrmPatrimonio : public RegisterScreen {
    Q_OBJECT
public:
    FrmPatrimonio();
    void novo() override;
    void salvar() override;
    void alterar() override;
    void excluir() override;
    void proximo() override;
    void anterior() override;

    SortedCombo* txtimovel;
    QComboBox* txtpossuicomodato;
    QComboBox* txtpossuivoluntariado;
};

} // namespace orv
