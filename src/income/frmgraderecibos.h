#pragma once
#include "platform/ui/screen.h"

class QTableView;

namespace orv {
namespace income {
class GradeRecibos;
}

// The receipt search: receipts by the beginning of the payee's name, newest first; a double
// click hands the number to the receipt lookup.
class FrmGradeRecibos : public Screen {
    Q_OBJECT
public:
    FrmGradeRecibos();

    // The number of the current row (the heading's "RECIBO" when there is none) to the lookup.
    void escolher();

    QLineEdit* txtgerente;
    QTableView* Grade2;

private:
    void consultar(const QString& texto);

    income::GradeRecibos* m_grade;
};

} // namespace orv
