#pragma once
#include "platform/ui/screen.h"
#include "structure/cargos.h"

class QPushButton;

namespace orv {
class SortedCombo;

// The printing screen of an office-holder register: one holder chosen by name, or all rows.
class FrmRelDirigentes : public Screen {
    Q_OBJECT
public:
    explicit FrmRelDirigentes(const structure::Cargo& cargo);
    void porNome(); // Command1 "OK"
    void geral();   // Command2

    SortedCombo* txtnomecomp;
    QLineEdit* txtcod2;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    const structure::Cargo& m_cargo;
};

} // namespace orv
