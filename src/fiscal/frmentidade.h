#pragma once
#include "platform/ui/screen.h"

class QLineEdit;
class QPushButton;

namespace orv {

class SortedCombo;

// The entity chooser: the entity and the sector the cash book works for. Closed, it stays loaded
// (hidden), so the cash-book screen, the upload and the transfer screen keep reading its boxes.
class FrmEntidade : public Screen {
    Q_OBJECT
public:
    FrmEntidade();
    void ok();               // "OK"
    void escolherEntidade(); // a name picked or typed in txtentidade
    void escolherSetor();    // a name picked or typed in txtsetornome

    SortedCombo* txtentidade;
    QLineEdit* txtcod;
    QLineEdit* txtent;
    QLineEdit* txtcnpj;
    QLineEdit* txtendereco;
    QLineEdit* txtBairro;
    QLineEdit* txtCidade;
    QLineEdit* txtUf;
    QLineEdit* txtCep;
    SortedCombo* txtsetornome;
    QLineEdit* txtsetor;
    QPushButton* cmdok;
    QPushButton* cmdsair;

protected:
    // The church's own row is made when the chooser first shows on an empty table, not when the cash
    // book loads it out of sight to read its boxes: opening the cash book writes nothing.
    void showEvent(QShowEvent* e) override;

private:
    bool m_prepared = false;
};

} // namespace orv
