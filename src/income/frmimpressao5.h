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
    // Opened by the cheque panel for the cheque of the document it copied (the receipt or voucher screen): the
    // number and date of that document, whose table the number is tested in. `registrar`: the panel's
    // "IMPRIMIR CHEQUE", whose cheque is recorded in CHEQUE once it prints (and only then); "ETIQUETA" records
    // none.
    void abrirPeloPainel(const QWidget* painel, bool registrar);
    // The screen whose cheque is printed ("frmrecibos" or "frmvale").
    const QString& documento() const { return m_documento; }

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
    // (or a panel copied from it) did, else the receipt screen. The number list is of that screen's table.
    void abertaPor(const QWidget* quem);
    // The number and date of the document on that screen.
    void doDocumento();
    // The table of the document's rows: Recibos or RecibosVale.
    QString tabela() const;
    // The cheque on view: the panel's on screen; else, the screen the cheque comes from on screen, the one the
    // panel copies from it now; else, with neither on screen, that of the stored receipt the number box
    // names. None when no cheque can be made of it, the user told why.
    std::optional<income::Cheque> chequeNaTela(const QString& numero);
    QString m_documento = QStringLiteral("frmrecibos");
    bool m_registrar = false; // the cheque printed is recorded (the panel's "IMPRIMIR CHEQUE")
};

} // namespace orv
