#pragma once
#include "income/frmrecibos.h"

namespace orv {

// The voucher screen: the receipt screen's design on the vouchers. A voucher is booked by
// default to the pending-vouchers account, stored without its lines (their sum is its amount, their
// descriptions its purpose) and printed at once, as stored, on a slip the payee signs.
class FrmVale : public FrmRecibos {
    Q_OBJECT
public:
    FrmVale();

protected:
    qint64 gravar() override;
    void depoisDeGravar(qint64 numero) override;

private:
    income::Campos m_gravado; // the fields the last save stored, for its slip
};

} // namespace orv
