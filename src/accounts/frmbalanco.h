#pragma once
#include "platform/ui/screen.h"

class QLabel;
class QPushButton;

namespace orv {
class ClickLabel;
class SortedCombo;

// The balance sheets of the settled movements of a payment period, for everyone or one payee.
class FrmBalanco : public Screen {
    Q_OBJECT
public:
    FrmBalanco();

    // The formula of a button (1 to 4); empty after a message.
    QString formula(int botao);
    void executar(int botao);
    // The typed date of a date box, whatever it shows without the focus.
    QString dataDigitada(MaskedBox* box) const;

    MaskedBox *txtdatade2, *txtdataate2;
    SortedCombo *txtobreiro, *txtnomecomp;
    QLineEdit *txtcredor, *txtcodcredor, *txtbalanco, *txtpago;
    QPushButton *CommandButton1, *CommandButton2, *CommandButton3, *CommandButton4;
    ClickLabel* lblX;

private:
    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace orv
