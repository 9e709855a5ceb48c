#include "ranks/frmrelpostos.h"
#include "ranks/telas.h"
#include "common/reportrun.h"
#include "common/trataerro.h"
#include "platform/ui/layout.h"
#include <QHBoxLayout>
#include <QRadioButton>

namespace orv {

namespace {
const bool registered = ranks::registrarTelas<FrmRelPosto>(&ranks::Posto::relatorio);
} // namespace

FrmRelPosto::FrmRelPosto(const ranks::Posto& p) : Screen(p.relatorio, p.tituloRelatorio), m_posto(p)
{
    auto* linha = new QHBoxLayout(this);
    opttela = named<QRadioButton>("opttela", "Tela", this);
    optdireto = named<QRadioButton>("optdireto", "Imprimir", this);
    linha->addWidget(opttela);
    linha->addWidget(optdireto);
    // Below the window's visible area: it takes the first focus, so no visible option is chosen.
    Option1 = named<QRadioButton>("Option1", "Option1", this);
    Option1->setGeometry(0, 2000, 10, 10);
    setTabOrder(Option1, opttela);
    setTabOrder(opttela, optdireto);
    resize(260, 60);

    connect(opttela, &QRadioButton::clicked, this, &FrmRelPosto::tela);
    connect(optdireto, &QRadioButton::clicked, this, &FrmRelPosto::imprimir);
}

void FrmRelPosto::load() { Option1->setFocus(); }

void FrmRelPosto::tela() { rodar("Relatório de Pastores", 0); }

void FrmRelPosto::imprimir() { rodar("Relatorio de Pastores", 1); }

void FrmRelPosto::rodar(const QString& titulo, int destino)
{
    // A failed run is reported; the screen stays open and usable.
    Guarded([&] { RunReport({m_posto.arquivoRelatorio, QString(), titulo, destino}); });
}

} // namespace orv
