#pragma once
#include "platform/ui/screen.h"

class QPushButton;

namespace orv {

// The user administration chooser.
class FrmCad1 : public Screen {
    Q_OBJECT
public:
    FrmCad1();
    QPushButton* cmdincluir;
    QPushButton* cmdpesquisa;
    QPushButton* cmdtrocar;
};

} // namespace orv
