#pragma once
#include "platform/ui/registerscreen.h"

class QPushButton;
class QRadioButton;

namespace orv {
class SortedCombo;

// The members' yearly tithe cards: twelve monthly amounts with their total and payments.
class FrmDizimos : public RegisterScreen {
    Q_OBJECT
public:
    FrmDizimos();

    void novo() override;
    void salvar() override;
    void alterar() override;
    void excluir() override;
    // "+": the twelve months added up into the total box; false (and the message, the focus on
    // the box) when a month is not an amount.
    bool somar();

    SortedCombo *txtficha, *txtnome, *txtcargo, *txtano;
    QLineEdit* txttotal;
    QPushButton* cmdsoma;

private:
    void limpar();
};

// The tithe-card report pop-up: each option runs its report at once.
class FrmRelDizimo : public Screen {
    Q_OBJECT
public:
    FrmRelDizimo();
    QRadioButton *Option1, *optsemvalor, *optcomvalor, *opttela;

protected:
    void load() override;
};

} // namespace orv
