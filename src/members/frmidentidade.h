#pragma once
#include "platform/ui/screen.h"

class QLabel;
class QPushButton;

namespace orv {

// The member ID card of the member on the member register (or on the consultation register that
// opened it), front and back, and its printing.
class FrmIdentidade : public Screen {
    Q_OBJECT
public:
    FrmIdentidade();
    void tela();  // cmdvisualiza "Tela"
    void todos(); // cmdtodos "Geral"

    QLabel* txtregistro;
    QLabel* txtficha;
    QLabel* txtnome;
    QLabel* txtcivil;
    QLabel* txtdataadmissao;
    QLabel* txtrg;
    QLabel* txtfichaverso;
    QLabel* txtvalidade;
    QLabel* txtigreja;
    QLabel* txtuf;
    QPushButton* cmdvisualiza;
    QPushButton* cmdtodos;

protected:
    void load() override;

private:
    QString m_membro; // the screen whose member the card shows
};

} // namespace orv
