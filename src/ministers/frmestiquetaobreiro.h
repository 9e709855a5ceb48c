#pragma once
#include "platform/ui/screen.h"

class QPushButton;

namespace orv {

// The ministers' label sheet.
class FrmEstiquetaObreiro : public Screen {
    Q_OBJECT
public:
    FrmEstiquetaObreiro();
    QPushButton* Command1;
};

} // namespace orv
