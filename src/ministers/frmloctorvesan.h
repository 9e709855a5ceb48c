#pragma once
#include "platform/ui/screen.h"

class QLineEdit;
class QPushButton;

namespace orv {

// "Nome do Obreiro": the convention update. The name the authorization dialog wrote names the
// registration; the card shown on the register that asked (the ministers' or the women
// ministers') is written into it.
class FrmLocTorvesan : public Screen {
    Q_OBJECT
public:
    FrmLocTorvesan();
    void ok();

    QLineEdit* txtlocrecibo;
    QPushButton* cmdok;

private:
    // The register whose card the update takes: the opener the authorization dialog was given.
    QWidget* abridor() const;
    void encerrar();
};

} // namespace orv
