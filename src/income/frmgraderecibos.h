#pragma once
#include "platform/ui/screen.h"

class QTableView;
class QTimer;

namespace orv {
namespace income {
class GradeRecibos;
}

// The receipt search: receipts by the beginning of the payee's name, newest first, read once
// typing pauses (the text then typed is the one read); a double click hands the number to the
// receipt lookup.
class FrmGradeRecibos : public Screen {
    Q_OBJECT
public:
    FrmGradeRecibos();

    // The number of the current row (the heading's "RECIBO" when there is none) to the lookup.
    void escolher();

    QLineEdit* txtgerente;
    QTableView* Grade2;

    // How long typing must pause before the grid reads the receipts of the text typed.
    static constexpr int kPausa = 150; // ms

private:
    void consultar();

    income::GradeRecibos* m_grade;
    QTimer* m_pausa;
};

} // namespace orv
