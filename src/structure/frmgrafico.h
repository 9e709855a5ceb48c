#pragma once
#include "platform/ui/screen.h"

class QPushButton;

namespace orv {
class SortedCombo;

// The congregation chart: the ledger entries of one congregation, or of all, over a period.
class FrmGrafico : public Screen {
    Q_OBJECT
public:
    FrmGrafico();
    void umaCongregacao(); // Command1 "OK"
    void todas();          // Command2 "OK"

    MaskedBox* txtdatade;
    MaskedBox* txtdataate;
    SortedCombo* txtnomecomp;
    QLineEdit* txtcod2;
    QLineEdit* txtcod;
    QPushButton* Command1;
    MaskedBox* txtdatade2;
    MaskedBox* txtdataate2;
    QPushButton* Command2;

private:
    // "{lanc.datalanc} >= Date(...) and {lanc.datalanc} <= Date(...)", or empty after a message.
    QString periodo(MaskedBox* de, MaskedBox* ate);
};

} // namespace orv
