#pragma once
#include "platform/ui/screen.h"

class QDateEdit;
class QPushButton;
class QTimer;

namespace orv {

// The day's cash: the total of entradas and of saídas of the picked day and the balance, read
// again every second while the screen is open.
class FrmCaixaGeral : public Screen {
    Q_OBJECT
public:
    FrmCaixaGeral();
    // Reads the picked day's totals into the boxes; the focus stays where it is.
    void atualizar();
    // TXTSALDO from the two total boxes.
    void calcularSaldo();

    QDateEdit* txtdataentrada;
    QPushButton* Command1;
    QLineEdit *TXTENTRADA, *TXTSAIDA, *TXTSALDO;
    QTimer* Timer1;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// "R$ 1.234,56", "-R$ 700,00": a day's total as the screen shows it.
QString moedaDoCaixa(double valor);
// "R$0,00", "-R$200,00": the balance.
QString saldoDoCaixa(double valor);

} // namespace orv
