#pragma once
#include "platform/ui/screen.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace orv {
class FrmRecibos;

// The pending vouchers of the receipt screen's payee: the total, and on request the vouchers;
// choosing one copies its purpose and value into the receipt screen's line boxes.
class FrmValesPendentes : public Screen {
    Q_OBJECT
public:
    FrmValesPendentes();

    void abrirOuFecharGrade(); // Command1
    void escolherVale(int linha);

    QTableWidget* DBGrid2;
    QLabel* Label1;
    QPushButton* Command1;
    QTableWidget* DBGrid1;
    QLineEdit* TXTNOME; // hidden

protected:
    void load() override;
    void showEvent(QShowEvent* e) override;

private:
    FrmRecibos* recibos() const;
    void mostrarVales();
};

} // namespace orv
