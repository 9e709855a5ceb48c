/*
 * Report screens printed from the registration screen: a record-sheet screen with three buttons
 * and a family of yearly receipt screens built from a static table of configs. Each print reads
 * the number in the registration screen's txtficha box and lets RegisterScreen decide whether that
 * registration prints as stored. A formula is built from that number before RunReport sends the
 * report to the preview. Receipts also refuse to print while the dues grid shows values not yet
 * stored. Each receipt screen is registered by name during static initialisation, one factory per
 * config.
 */
#include "convention/frmrelficha.h"
#include "common/reportrun.h"
#include "common/trataerro.h"
#include "common/titulos.h"
#include "convention/frmtorvesan.h"
#include "convention/torvesan.h"
#include "platform/ui/layout.h"
#include "platform/ui/screenregistry.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("frmrelficha", FrmRelFicha);

namespace {
// Runs during static initialisation. Each factory captures a reference into the static list that
// telas() returns, and that list lives as long as the program.
const bool recibosRegistrados = [] {
    for (const FrmRecibo::Config& c : FrmRecibo::telas())
        ScreenRegistry::add(c.tela, [&c] { return static_cast<QWidget*>(new FrmRecibo(c)); });
    return true;
}();
} // namespace

void rodaDaFicha(const QString& arquivo, const QString& campo)
{
    QString ficha;
    // A failure while reading the box is reported by Guarded and stops the print.
    if (!Guarded([&] { ficha = screenBoxText(convention::kCadastro, "txtficha"); })) return;
    // The registration shown prints as stored; every sheet only while none is shown.
    const auto n = RegisterScreen::printsCardAsStored(convention::kCadastro, arquivo, ficha);
    // An empty result means the registration shown may not print, so nothing runs.
    if (!n) return;
    Guarded([&] {
        // With no formula for this field and number, nothing runs.
        const auto formula = formulaDoCodigo(campo, *n);
        if (formula) RunReport({arquivo, *formula, QString(), 0});
    });
}

void reciboDaFicha(const QString& arquivo)
{
    // The registration the number box names is the one the screen shows, before its dues are asked about.
    QString ficha;
    if (!Guarded([&] { ficha = screenBoxText(convention::kCadastro, "txtficha"); })) return;
    if (!RegisterScreen::printsCardShown(convention::kCadastro, ficha)) return;
    // A receipt prints what is stored: dues typed on the grid but not yet stored would not be on it.
    bool gravados = true;
    // Checked only when the loaded registration screen is a FrmTorvesan; otherwise the values
    // count as stored.
    if (auto* cadastro = qobject_cast<FrmTorvesan*>(ScreenRegistry::instance().loaded(convention::kCadastro)))
        if (!Guarded([&] { gravados = cadastro->valoresGravados(); })) return;
    if (!gravados) {
        MsgBox(kValoresNaoGravados, Buttons::Ok, Icon::Warning, titulo::kVoved);
        return;
    }
    rodaDaFicha(arquivo, "{torvesan.sistema}");
}

FrmRelFicha::FrmRelFicha() : Screen("frmrelficha", " Ficha da TORVESAN")
{
    auto* linha = new QHBoxLayout(this);
    const auto botao = [&](const char* nome, const char* legenda) {
        auto* b = named<QPushButton>(nome, legenda, this);
        // Wide enough for the caption, which a push button does not wrap.
        b->setFixedSize(qMax(1335 / 15, b->sizeHint().width()), 1095 / 15);
        linha->addWidget(b);
        return b;
    };
    Command1 = botao("Command1", "VISUALIZAR");
    Command2 = botao("Command2", "FICHA EM BRANCO");
    Command3 = botao("Command3", "VISUALIZAR RUMEL");
    connect(Command1, &QPushButton::clicked, this,
            [] { rodaDaFicha("C:\\orvelarel\\RelFormTorvesan.rpt", "{TORVESAN.SISTEMA}"); });
    connect(Command2, &QPushButton::clicked, this, [] {
        // The blank sheet needs no registration, so it reads no box and builds no formula.
        Guarded([] { RunReport({"C:\\orvelarel\\RelFormTorvesanBRANCO.rpt", {}, {}, 0}); });
    });
    connect(Command3, &QPushButton::clicked, this,
            [] { rodaDaFicha("C:\\orvelarel\\RelRUMEL.rpt", "{TORVESAN.SISTEMA}"); });
}

const QList<FrmRecibo::Config>& FrmRecibo::telas()
{
    // Each config gives a screen name, its title and its buttons in display order. The 2005 and
    // 2006 screens have two buttons, 2007 and 2008 three, and 2009 and 2010 four.
    static const QList<Config> t = {
        {"frmrecibo2005",
         " Recibo Torvesan 2005",
         {{"Command1", "VISUALIZAR 01 VIA", "C:\\orvelarel\\Relrectorvesan2005.rpt"},
          {"Command2", "VISUALIZAR 02 VIA", "C:\\orvelarel\\Relrectorvesan20052via.rpt"}}},
        {"frmrecibo2006",
         " Recibo Torvesan 2006",
         {{"Command1", "VISUALIZAR 01 VIA", "C:\\orvelarel\\Relrectorvesan2006.rpt"},
          {"Command2", "VISUALIZAR 02 VIA", "C:\\orvelarel\\Relrectorvesan20062via.rpt"}}},
        {"frmrecibo2007",
         "Recibo Torvesan 2007",
         {{"Command1", "VISUALIZAR 02 VIAS MATRICULA E INSCRIÇÃO", "C:\\orvelarel\\Relrectorvesan2007.rpt"},
          {"Command2", "VISUALIZAR 02 VIAS MATRICULA", "C:\\orvelarel\\Relrectorvesan20072via.rpt"},
          {"Command3", "VISUALIZAR 02 VIAS INSCRIÇÃO", "C:\\orvelarel\\Relrectorvesan20072VIAMAT.rpt"}}},
        {"frmrecibo2008",
         " RECIBO 2008",
         {{"Command1", "VISUALIZAR 02 VIAS MATRICULA E INSCRIÇÃO", "C:\\orvelarel\\Relrectorvesan2008.rpt"},
          {"Command2", "VISUALIZAR 02 VIAS MATRICULA", "C:\\orvelarel\\Relrectorvesan20082via.rpt"},
          {"Command3", "VISUALIZAR 02 VIAS INSCRIÇÃO", "C:\\orvelarel\\Relrectorvesan20082VIAMAT.rpt"}}},
        {"frmrecibo2009",
         " Recibo 2009",
         {{"Command1", "VISUALIZAR 02 VIAS MATRICULA E INSCRIÇÃO", "C:\\orvelarel\\Relrectorvesan2009.rpt"},
          {"Command2", "VISUALIZAR 02 VIAS MATRICULA", "C:\\orvelarel\\Relrectorvesan20092via.rpt"},
          {"Command3", "VISUALIZAR 02 VIAS ANUIDADE", "C:\\orvelarel\\Relrectorvesan20092VIAMAT.rpt"},
          {"Command4", "VISUALIZAR 02 VIAS CONVENÇÃO", "C:\\orvelarel\\Relrectorvesan20092VIAMATC.rpt"}}},
        {"frmrecibo2010",
         " Recibo 2010",
         {{"Command1", "VISUALIZAR 02 VIAS ANUIDADE E MATRICULA", "C:\\orvelarel\\Relrectorvesan2010.rpt"},
          {"Command2", "VISUALIZAR 02 VIAS MATRICULA", "C:\\orvelarel\\Relrectorvesan20102via.rpt"},
          {"Command3", "VISUALIZAR 02 VIAS ANUIDADE", "C:\\orvelarel\\Relrectorvesan20102VIAMAT.rpt"},
          {"Command4", "VISUALIZAR 02 VIAS CONVENÇÃO", ""}}},
    };
    return t;
}

FrmRecibo::FrmRecibo(const Config& c) : Screen(c.tela, c.titulo)
{
    auto* coluna = new QVBoxLayout(this);
    for (const Botao& b : c.botoes) {
        auto* botao = named<QPushButton>(b.nome, b.legenda, this);
        coluna->addWidget(botao);
        // Copied into a QString so the click lambda holds its own value rather than the config's
        // pointer.
        const QString arquivo = b.arquivo;
        if (arquivo.isEmpty()) botao->setEnabled(false);
        else connect(botao, &QPushButton::clicked, this, [arquivo] { reciboDaFicha(arquivo); });
    }
}

} // namespace orv
