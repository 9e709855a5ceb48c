#pragma once
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"

class QLabel;
class QPushButton;

namespace orv {
class ClickLabel;

// The register chooser " Cadastro de Obreiros": the picture opens the ministers' register
// modally, "OBREIROS" without blocking the chooser; both test the right pastores at each click.
// The four rank buttons are hidden.
class FrmEscolha : public Screen {
    Q_OBJECT
public:
    FrmEscolha();
    // The right, then the register in the given mode.
    void abrirCadastro(ShowMode modo);

    ClickLabel* Image1;
    QPushButton* cmdpastor;
    QLabel* Label1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
};

} // namespace orv
