#pragma once
#include "platform/ui/registerscreen.h"

class QPushButton;

namespace orv {
class MaskedBox;
class SortedCombo;

// The congregation register: the only writer of table congregacao. Other screens may write
// its leader boxes at any time, before it is shown as well.
class FrmCongregacao : public RegisterScreen {
    Q_OBJECT
public:
    FrmCongregacao();
    void novo() override;
    void salvar() override;
    void alterar() override;
    void excluir() override;
    void escolherCongregacao(int index);

    QLineEdit* txtcod2;
    QLineEdit* txtcod;
    SortedCombo* txtnomecomp;
    SortedCombo* txtsetor;
    SortedCombo* txtsetornome;
    MaskedBox* txtdirnascimento;
    QPushButton* Command1;
    QPushButton* Command2;
};

} // namespace orv
