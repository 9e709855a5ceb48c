#pragma once
#include "platform/ui/screen.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace orv {

// The member lookup: a typed number fills the member register with that member. It also
// shows the number of member cards.
class FrmLocMembro : public Screen {
    Q_OBJECT
public:
    FrmLocMembro();
    void ok();
    // The total grid, filtered by txtnorcamento.
    void carregarTotal();

    QLineEdit* txtlocrecibo;
    QTableWidget* Grade2;
    QPushButton* cmdOK;
    QLineEdit* txtnorcamento;
    QLineEdit* txtorcamento;
    QLabel* Label1;

protected:
    void load() override;
};

} // namespace orv
