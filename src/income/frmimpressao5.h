#pragma once
#include "income/cheques.h"
#include "platform/ui/screen.h"
#include <optional>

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
    // The screen whose cheque is printed, learnt from whoever opened this one: the voucher screen when it
    // (or a panel copied from it) did, else the receipt screen.
    void abertaPor(const QWidget* quem);
    // The cheque on view: the panel's on screen; else, the screen the cheque comes from on screen, the one the
    // panel copies from it now; else, with neither on screen, that of the stored receipt the number box
    // names. None when no cheque can be made of it, the user told why.
    std::optional<income::Cheque> chequeNaTela(const QString& numero);
    QString m_documento = QStringLiteral("frmrecibos");
};

} // namespace orv
