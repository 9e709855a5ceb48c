#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include "common/cheques.h"
#include "platform/ui/pagedquery.h"

// The issued cheques (table CHEQUE) as the treasury lists them, and the period of their list.
namespace orv::income {

// The cheque, its one writer and its text live in common/cheques.h; the treasury's callers keep
// these names.
using orv::Cheque;
using orv::comPadroes;
using orv::FormaCheque;
using orv::gravarCheque;
using orv::imprimirCheque;
using orv::kChequeDaFolha;
using orv::kChequeDoRecibo;
using orv::kShareCheque;
using orv::LayoutCheque;
using orv::linhasDoCheque;

// The period last typed in the issued-cheques list, as typed.
struct PeriodoCheques {
    QString inicial;
    QString final_;
};
PeriodoCheques periodoCheques();
void gravarPeriodoCheques(const PeriodoCheques& p);

// The issued cheques as their list shows them, highest cheque number first, read a page at a
// time as the grid scrolls; dates shown DD/MM/YYYY.
class GradeCheques : public PagedQuery {
public:
    explicit GradeCheques(QObject* parent = nullptr);
    void listar();

protected:
    QVariant shown(int column, const QVariant& value) const override;
};

} // namespace orv::income
