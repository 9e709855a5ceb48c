#pragma once
#include "platform/ui/screen.h"

class QPushButton;

namespace orv {
class SortedCombo;

// The member lists: by congregation, by department and in full.
class FrmRelMembros : public Screen {
    Q_OBJECT
public:
    FrmRelMembros();
    void porCongregacao();  // Command1 "OK"
    void porDepartamento(); // Command2 "OK"
    void geral();           // cmdgeral

    SortedCombo* txtnomecomp;
    QLineEdit* txtcod2;
    SortedCombo* txtdepartamento;
    QLineEdit* txtcoddepto;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* cmdgeral;
};

} // namespace orv
