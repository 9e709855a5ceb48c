/*
 * Shows a fixed-size window whose one button runs the ministers' label report, with Guarded around
 * the run.
 */
#include "ministers/frmestiquetaobreiro.h"
#include "common/reportrun.h"
#include "common/trataerro.h"
#include "platform/ui/layout.h"
#include "platform/ui/screenregistry.h"
#include <QPushButton>

namespace orv {

ORVELA_SCREEN("frmestiquetaobreiro", FrmEstiquetaObreiro);

FrmEstiquetaObreiro::FrmEstiquetaObreiro() : Screen("frmestiquetaobreiro", " Etiqueta de Obreiros")
{
    // 3450 x 1965 twips gives 230 x 131 pixels.
    setFixedSize(3450 / 15, 1965 / 15);
    Command1 = named<QPushButton>("Command1", "Visualizar Etiqueta", this);
    Command1->setGeometry(480 / 15, 600 / 15, 2490 / 15, 615 / 15);
    connect(Command1, &QPushButton::clicked, this, [this] {
        Guarded([this] { RunReport({"C:\\orvelarel\\etiquetaObreiros.rpt", QString(), windowTitle(), 0}); });
    });
}

} // namespace orv
