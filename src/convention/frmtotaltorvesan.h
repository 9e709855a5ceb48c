#pragma once
#include "platform/ui/screen.h"

class QLineEdit;

namespace orv {

class TotalsGrid;

// The number of registrations of the convention.
class FrmTotalTorvesan : public Screen {
    Q_OBJECT
public:
    FrmTotalTorvesan();
    // The grid from the stored count, filtered by txtnorcamento.
    void preencher();

    TotalsGrid* Grade2;
    QLineEdit* txtnorcamento;

protected:
    void load() override;
};

} // namespace orv
