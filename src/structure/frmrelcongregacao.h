#pragma once
#include "platform/ui/screen.h"

class QPushButton;

namespace orv {
class SortedCombo;

// The congregation and sector lists: one congregation, all, all by sector, one sector.
class FrmRelCongregacao : public Screen {
    Q_OBJECT
public:
    FrmRelCongregacao();
    void porCongregacao(); // Command1 "OK"
    void geral();          // Command2
    void geralPorSetor();  // Command3
    void somenteSetor();   // Command4

    SortedCombo* txtnomecomp;
    QLineEdit* txtcod2;
    SortedCombo* txtsetor;
    SortedCombo* txtsetornome;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
};

} // namespace orv
