#pragma once
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include <QList>
#include <functional>

class QLabel;
class QPushButton;

namespace orv {
class ClickLabel;

// The register chooser " Cadastro de Obreiros": the picture opens the ministers' register
// modally, "OBREIROS" without blocking the chooser; both test the right pastores at each click.
// Below them stand the controls other subsystems add (the rank registers' buttons).
class FrmEscolha : public Screen {
    Q_OBJECT
public:
    FrmEscolha();
    // The right, then the register in the given mode.
    void abrirCadastro(ShowMode modo);
    // Controls another subsystem places under the chooser's own, made on the chooser; filled at
    // static initialisation. The window grows to hold them.
    static QList<std::function<QWidget*(QWidget* escolha)>>& acrescimos();

    ClickLabel* Image1;
    QPushButton* cmdpastor;
    QLabel* Label1;
};

} // namespace orv
