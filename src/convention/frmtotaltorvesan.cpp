/*
 * Shows the convention's registration count in a totals grid over the view "totaltorvesan", filled
 * from the text of a hidden filter box each time that text changes; load sets the box to "1" and
 * then back to empty, so the grid is filled through a change even when the box already held
 * nothing, ending on the empty filter.
 */
#include "convention/frmtotaltorvesan.h"
#include "common/trataerro.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/totalsgrid.h"
#include <QLineEdit>

namespace orv {

ORVELA_SCREEN("frmtotaltorvesan", FrmTotalTorvesan);

FrmTotalTorvesan::FrmTotalTorvesan() : Screen("frmtotaltorvesan", QString())
{
    // Sizes are written in twips and divided by 15, the twips of a pixel at 96 dpi: 2790 by 1140
    // twips gives 186 by 76 pixels.
    setFixedSize(2790 / 15, 1140 / 15);
    Grade2 = new TotalsGrid("Grade2",
                            {.view = "totaltorvesan",
                             .columns = {"", "contardeficha"},
                             .headings = {"", "Total TORVESAN"},
                             .widths = {10, 2500}},
                            this);
    Grade2->setGeometry(120 / 15, 120 / 15, 2535 / 15, 855 / 15);
    // Never seen: the filter of the count.
    txtnorcamento = new QLineEdit(this);
    txtnorcamento->setObjectName("txtnorcamento");
    txtnorcamento->hide();
    connect(txtnorcamento, &QLineEdit::textChanged, this, &FrmTotalTorvesan::preencher);
}

void FrmTotalTorvesan::load()
{
    txtnorcamento->setText("1");
    txtnorcamento->setText("");
}

void FrmTotalTorvesan::preencher()
{
    Guarded([this] { Grade2->fill(txtnorcamento->text()); });
}

} // namespace orv
