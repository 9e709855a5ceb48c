#pragma once
#include "platform/ui/registerscreen.h"

class QPlainTextEdit;

namespace orv {
class SortedCombo;

// The suppliers: the only writer of table fornecedor, whose rows the treasury screens list as payees.
class FrmFornecedores : public RegisterScreen {
    Q_OBJECT
public:
    FrmFornecedores();
    void novo() override;
    void salvar() override;
    void alterar() override;
    void excluir() override;

    QLineEdit* txtcod;
    SortedCombo* txtnome;
    QPlainTextEdit* txtobs;
};

} // namespace orv
