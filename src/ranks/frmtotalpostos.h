#pragma once
#include "platform/ui/screen.h"
#include "ranks/postos.h"

class QLineEdit;
class QTableWidget;

namespace orv {

// The number of cards of a rank register, in a one-column grid.
class FrmTotalPosto : public Screen {
    Q_OBJECT
public:
    explicit FrmTotalPosto(const ranks::Posto& posto);
    // The grid from the rank's stored count, filtered by txtnorcamento.
    void preencher();

    QTableWidget* Grade2;
    QLineEdit* txtnorcamento;

protected:
    void load() override;

private:
    const ranks::Posto m_posto;
};

} // namespace orv
