#pragma once
#include "platform/ui/screen.h"

class QPushButton;

namespace orv {

// The missions cash book's report over a period, both days included.
class FrmRelMissao : public Screen {
    Q_OBJECT
public:
    FrmRelMissao();
    void visualizar(); // cmdimprimir

    QLineEdit* txtdatade;
    QLineEdit* txtdataate;
    QPushButton* cmdimprimir;
};

} // namespace orv
