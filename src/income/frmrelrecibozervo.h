#pragma once
#include "platform/ui/screen.h"

class QPushButton;

namespace orv {

// The receipt print dialog: five layouts of the receipt whose number the receipt screen shows.
class FrmRelReciboZervo : public Screen {
    Q_OBJECT
public:
    FrmRelReciboZervo();

    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The layout of the receipt shown (every receipt when none is), only while the screen shows it as
    // stored; the copy of its cheque only for a stored receipt with an amount and a payee.
    void imprimir(const QString& arquivo, bool copiaDeCheque);
};

} // namespace orv
