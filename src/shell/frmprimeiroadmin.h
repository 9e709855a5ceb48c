#pragma once
#include "platform/ui/screen.h"

class QPushButton;

namespace orv {

// First start: with no user in the users file, the first administrator is created here
// (every right), since no delivered users file exists.
class FrmPrimeiroAdmin : public Screen {
    Q_OBJECT
public:
    FrmPrimeiroAdmin();
    void criar();

    QLineEdit* txtnomefunc;
    QLineEdit* txtnomecomp;
    QLineEdit* txtsenha;
    QLineEdit* txtsenha2;
    QLineEdit* txtsenhaaut;
    QPushButton* cmdOK;
    QPushButton* cmdCanc;
};

} // namespace orv
