/*
 * Runs the congregation chart report over a date period, either for one congregation or for all of
 * them. Each group box has its own pair of date boxes and its own OK button. periodo turns a pair
 * into the report's selection on lanc.datalanc, or returns empty once it has shown its own
 * message. Picking a congregation fills the visible code txtcod2 and the hidden numeric code
 * txtcod. umaCongregacao then adds a match of lanc.CODcon against txtcod to the selection. Guarded
 * wraps lookups and report runs so that a failure does not escape.
 */
#include "structure/frmgrafico.h"
#include "common/reportrun.h"
#include "common/trataerro.h"
#include "platform/os/ptbr.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/layout.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include "structure/estrutura.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("frmgrafico", FrmGrafico);

namespace {
const QString kAdvertencia = QStringLiteral("Advertência");

void avisar(const QString& texto, QWidget* foco)
{
    // Shows a modal warning, then puts focus back on the box the user has to fix.
    MsgBox(texto, Buttons::Ok, Icon::Warning, kAdvertencia);
    foco->setFocus();
}

// A date box whose mask matches the dd/mm/aaaa hint placed beside it.
MaskedBox* caixaData(QWidget* parent, const char* name) { return named<MaskedBox>(name, "##/##/####", parent); }

} // namespace

FrmGrafico::FrmGrafico() : Screen("frmgrafico", " Grafico de Congregação")
{
    auto* outer = new QVBoxLayout(this);
    auto* uma = new QGroupBox("Por Congregação", this);
    txtdatade = caixaData(uma, "txtdatade");
    txtdataate = caixaData(uma, "txtdataate");
    txtnomecomp = structure::comboCongregacoes(uma, SortedCombo::OnDropDown | SortedCombo::OnFocus);
    txtcod2 = named<QLineEdit>("txtcod2", uma);
    txtcod = named<QLineEdit>("txtcod", uma);
    // txtcod holds the numeric key that the report filter uses, so it stays on the screen but
    // hidden; txtcod2 is the code the user sees.
    txtcod->hide();
    Command1 = named<QPushButton>("Command1", "OK", uma);
    auto* g1 = new QGridLayout(uma);
    g1->addWidget(new QLabel("Escolha o Período :", uma), 0, 0, 1, 2);
    layoutRow(g1, 1, {{"Data Inicial:", txtdatade}, {{}, new QLabel("dd/mm/aaaa:", uma)}});
    layoutRow(g1, 2, {{"Data Final:", txtdataate}, {{}, new QLabel("dd/mm/aaaa:", uma)}});
    layoutRow(g1, 3, {{"Congregação....:", txtnomecomp}});
    layoutRow(g1, 4, {{"Codigo..............:", txtcod2}, {{}, txtcod}});
    g1->addWidget(Command1, 5, 3);

    auto* todasBox = new QGroupBox("Todas as Congregações", this);
    txtdatade2 = caixaData(todasBox, "txtdatade2");
    txtdataate2 = caixaData(todasBox, "txtdataate2");
    Command2 = named<QPushButton>("Command2", "OK", todasBox);
    auto* g2 = new QGridLayout(todasBox);
    layoutRow(g2, 0, {{"Data Inicial:", txtdatade2}, {{}, new QLabel("dd/mm/aaaa:", todasBox)}});
    layoutRow(g2, 1, {{"Data Final:", txtdataate2}, {{}, new QLabel("dd/mm/aaaa:", todasBox)}});
    g2->addWidget(Command2, 2, 3);
    outer->addWidget(uma);
    outer->addWidget(todasBox);

    connect(txtnomecomp, &QComboBox::activated, this, [this](int i) {
        Guarded([&] {
            // keyAt gives the row key of the picked index, and the congregation's codes and stored
            // name are read from that row.
            const auto c = structure::congregacaoDaLinha(txtnomecomp->keyAt(i));
            txtcod2->setText(c.cod2);
            txtcod->setText(QString::number(c.cod));
            txtnomecomp->setEditText(c.nome);
        });
    });
    connect(Command1, &QPushButton::clicked, this, &FrmGrafico::umaCongregacao);
    connect(Command2, &QPushButton::clicked, this, &FrmGrafico::todas);
    installEnterAsTab(this);
}

// Both groups filter on the ledger date field lanc.datalanc.
QString FrmGrafico::periodo(MaskedBox* de, MaskedBox* ate) { return structure::periodo(de, ate, "{lanc.datalanc}"); }

void FrmGrafico::umaCongregacao()
{
    const QString p = periodo(txtdatade, txtdataate);
    // An empty result means the dates were refused and the user has already been told.
    if (p.isEmpty()) return;
    if (txtnomecomp->currentText().isEmpty()) {
        avisar("Selecione uma Congregação.", txtnomecomp);
        return;
    }
    // The chart is of the congregation the box shows, never of a code left from an earlier choice.
    std::optional<structure::Congregacao> c;
    // If the lookup fails, the method stops with no second message; an empty optional means the
    // typed text names no congregation.
    if (!Guarded([&] { c = structure::congregacaoMostrada(txtnomecomp); })) return;
    if (!c) {
        avisar(structure::kCongregacaoNaoCadastrada, txtnomecomp);
        return;
    }
    // The codes are refreshed from the congregation just looked up, before txtcod is read into the
    // filter.
    txtcod2->setText(c->cod2);
    txtcod->setText(QString::number(c->cod));
    Guarded([&] {
        // The filter is the period followed by the congregation's code, so a congregation with
        // code 12 ends it with {lanc.CODcon}=12.
        RunReport({"C:\\orvelarel\\RelGrafico.rpt", p + "and " + "{lanc.CODcon}=" + txtcod->text(),
                   "Gráfico de Congregação"});
    });
}

void FrmGrafico::todas()
{
    const QString p = periodo(txtdatade2, txtdataate2);
    if (p.isEmpty()) return;
    // There is no congregation term here: the period alone selects the entries of every
    // congregation.
    Guarded([&] { RunReport({"C:\\orvelarel\\RelGraficoTODOS.rpt", p, "Gráfico de Todas as Congregações"}); });
}

} // namespace orv
