#pragma once
#include "platform/ui/registerform.h"
#include "platform/ui/screen.h"

class QPushButton;

namespace orv {
class KeyToolbar;
class MaskedBox;
class SortedCombo;

// The congregation register: the only writer of table congregacao. Other screens may write
// its leader boxes at any time, before it is shown as well.
class FrmCongregacao : public Screen {
    Q_OBJECT
public:
    FrmCongregacao();
    void toolbar(const QString& key); // a toolbar press, by key
    void novo();
    void salvar();
    void alterar();
    void excluir();
    void proximo();
    void anterior();
    void escolherCongregacao(int index);
    RegisterForm& form() { return m_form; }

    QLineEdit* txtcod2;
    QLineEdit* txtcod;
    SortedCombo* txtnomecomp;
    SortedCombo* txtsetor;
    SortedCombo* txtsetornome;
    MaskedBox* txtdirnascimento;
    QPushButton* Command1;
    QPushButton* Command2;
    KeyToolbar* Toolbar1;

protected:
    void load() override;

private:
    RegisterForm m_form;
};

} // namespace orv
