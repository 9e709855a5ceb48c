/*
 * Shows the count of ministers' cards in a small fixed-size dialog with two grids over stored
 * views: per rank in Grade3 ("totalpr") and the overall count in Grade2 ("totalPastores"). Both
 * grids are filled on load, and again whenever the hidden txtnorcamento text changes; that text
 * filters both grids. Positions and sizes are design twips divided by 15.
 */
#include "ministers/frmtotalpastor.h"
#include "common/trataerro.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/totalsgrid.h"
#include <QLineEdit>

namespace orv {

ORVELA_SCREEN("frmtotalpastor", FrmTotalPastor);

FrmTotalPastor::FrmTotalPastor() : Screen("frmtotalpastor", " ")
{
    // Integer division gives 359 x 279 pixels.
    setFixedSize(5385 / 15, 4185 / 15);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    // The empty, 10-wide first column takes no visible room.
    Grade3 = new TotalsGrid("Grade3",
                            {.view = "totalpr",
                             .columns = {"", "contardeficha", "registro"},
                             .headings = {"", "Total de Obreiros", "Cargo"},
                             .widths = {10, 2500, 2500}},
                            this);
    Grade3->setGeometry(120 / 15, 120 / 15, 5175 / 15, 3015 / 15);
    Grade2 = new TotalsGrid("Grade2",
                            {.view = "totalPastores",
                             .columns = {"", "contardeficha"},
                             .headings = {"", "Total de Obreiros"},
                             .widths = {10, 2500}},
                            this);
    Grade2->setGeometry(120 / 15, 3240 / 15, 5175 / 15, 855 / 15);
    // Never seen: the filter of the counts.
    txtnorcamento = new QLineEdit(this);
    txtnorcamento->setObjectName("txtnorcamento");
    txtnorcamento->hide();
    // Any setText on this hidden box refills both grids. It is the only way to change the filter.
    connect(txtnorcamento, &QLineEdit::textChanged, this, &FrmTotalPastor::preencher);
}

// Showing the screen fills both grids with the current filter.
void FrmTotalPastor::load() { preencher(); }

void FrmTotalPastor::preencher()
{
    // Each grid reports its own failure; the other still fills.
    Guarded([this] { Grade2->fill(txtnorcamento->text()); });
    Guarded([this] { Grade3->fill(txtnorcamento->text()); });
}

} // namespace orv
