#pragma once
#include "platform/ui/screen.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orv {
class SortedCombo;

// The cheque printer: the receipt number with its bar code, and the cheque of the cheque panel
// written to the cheque printer's share once that receipt is found.
class FrmImpressao5 : public Screen {
    Q_OBJECT
public:
    FrmImpressao5();
    void imprimir(); // cmdImpressao
    void desenhar(); // the bar code of the number box
    // The sizes of the bar code: inner height and font size of the next drawing.
    void tamanho(int indice);

    SortedCombo* txtorcamento;
    QLineEdit* txtData;
    QComboBox* TXT1;
    QLabel* Picture1;
    QRadioButton* optSize[3];
    QPushButton* cmdImpressao;

protected:
    void load() override;
    bool event(QEvent* e) override;

private:
    void escolhido(int indice);
};

} // namespace orv
