#pragma once
#include "platform/ui/screen.h"

class QLineEdit;

namespace orv {

class TotalsGrid;

// The number of ministers' cards: per rank above, in all below.
class FrmTotalPastor : public Screen {
    Q_OBJECT
public:
    FrmTotalPastor();
    // Both grids from their stored counts, filtered by txtnorcamento.
    void preencher();

    TotalsGrid* Grade3;
    TotalsGrid* Grade2;
    QLineEdit* txtnorcamento;

protected:
    void load() override;
};

} // namespace orv
