#pragma once
#include "platform/ui/screen.h"

class QLabel;
class QPushButton;

namespace orv {

// The receipt lookup: Enter loads the receipt of the number typed, header and lines, into the
// receipt screen.
class FrmLocFicha : public Screen {
    Q_OBJECT
public:
    FrmLocFicha();

    void ok(); // cmdok

    QLineEdit* txtlocrecibo;
    QLabel* lblultimo;
    QPushButton* cmdok;

protected:
    void load() override;
};

} // namespace orv
