#pragma once
#include "platform/ui/screen.h"

class QPushButton;
class QTableView;

namespace orv {
namespace income {
class GradeCheques;
}

// The issued cheques: the grid of CHEQUE, highest number first, and their report for a period.
class FrmChequesEmitidos : public Screen {
    Q_OBJECT
public:
    FrmChequesEmitidos();
    void visualiza(); // Command1

    QTableView* DBGrid1;
    QLineEdit *txtdatade, *txtdataate;
    QPushButton* Command1;
    income::GradeCheques* grade;

protected:
    void load() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void gravarPeriodo();
};

} // namespace orv
