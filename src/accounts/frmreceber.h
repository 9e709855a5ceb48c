#pragma once
#include "accounts/frmpagar.h"

namespace orv {

// The receivables screen: the payables screen for rows of kind "Entrada", with ministers of the
// subsidy register or congregations as payers and no cheque.
class FrmReceber : public FrmPagar {
    Q_OBJECT
public:
    FrmReceber();
};

} // namespace orv
