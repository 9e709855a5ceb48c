/*
 * Builds a screen with four congregation and sector reports, and sends each to RunReport with a
 * selection formula built from what the boxes show. Picking a congregation copies its cod2 into
 * the hidden txtcod2, but the OK button looks the shown name up again rather than trusting that
 * field. The sector code and name boxes are tied together, and the one-sector report reads only
 * the code box. Lookups and report runs are wrapped in Guarded, and a false return from it stops
 * the action before any report runs.
 */
#include "structure/frmrelcongregacao.h"
#include "common/reportrun.h"
#include "common/trataerro.h"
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

// Registers the screen with the screen registry under frmrelcongregacao, the same name the
// constructor gives to Screen.
ORVELA_SCREEN("frmrelcongregacao", FrmRelCongregacao);

namespace {
// Every report of this screen goes through here as a file, a selection formula and a window title.
// The general reports pass an empty formula.
void executar(const QString& arquivo, const QString& formula, const QString& titulo)
{
    Guarded([&] { RunReport({arquivo, formula, titulo}); });
}
} // namespace

FrmRelCongregacao::FrmRelCongregacao() : Screen("frmrelcongregacao", " Relatório Congregação")
{
    auto* outer = new QVBoxLayout(this);
    auto* porCong = new QGroupBox("Por Congregação", this);
    // The congregation list is filled on drop-down and on focus, so rows added since the screen
    // opened appear in it.
    txtnomecomp = structure::comboCongregacoes(porCong, SortedCombo::OnDropDown | SortedCombo::OnFocus);
    txtcod2 = named<QLineEdit>("txtcod2", porCong);
    // txtcod2 only carries the chosen congregation's cod2 from the combo to the report action and
    // is never shown.
    txtcod2->hide();
    Command1 = named<QPushButton>("Command1", "OK", porCong);
    auto* g1 = new QGridLayout(porCong);
    layoutRow(g1, 0, {{"Congregação :", txtnomecomp}, {{}, Command1}});

    auto* todas = new QGroupBox(this);
    Command2 = named<QPushButton>("Command2", "Geral ( Todas as Congregações )", todas);
    (new QVBoxLayout(todas))->addWidget(Command2);

    auto* setor = new QGroupBox("Setor", this);
    Command3 = named<QPushButton>("Command3", "Visualizar Geral Por Setor", setor);
    (new QVBoxLayout(setor))->addWidget(Command3);

    auto* soSetor = new QGroupBox("Somente o Setor", this);
    txtsetor = named<SortedCombo>("txtsetor", soSetor);
    txtsetornome = named<SortedCombo>("txtsetornome", soSetor);
    // The code box and the name box are tied through structure::ligarSetores; somenteSetor reads
    // only the code box.
    structure::ligarSetores(txtsetor, txtsetornome);
    Command4 = named<QPushButton>("Command4", "Visualizar - Setor", soSetor);
    auto* g4 = new QGridLayout(soSetor);
    layoutRow(g4, 0, {{"Cod.Setor :", txtsetor}, {"Nome do Setor :", txtsetornome}});
    g4->addWidget(Command4, 1, 3);

    for (QWidget* w : {static_cast<QWidget*>(porCong), static_cast<QWidget*>(todas), static_cast<QWidget*>(setor),
                       static_cast<QWidget*>(soSetor)})
        outer->addWidget(w);

    // keyAt(i) gives the row key of the activated entry, and that row's cod2 fills the hidden
    // field; a failed lookup leaves the field as it was.
    connect(txtnomecomp, &QComboBox::activated, this, [this](int i) {
        Guarded([&] { txtcod2->setText(structure::congregacaoDaLinha(txtnomecomp->keyAt(i)).cod2); });
    });
    connect(Command1, &QPushButton::clicked, this, &FrmRelCongregacao::porCongregacao);
    connect(Command2, &QPushButton::clicked, this, &FrmRelCongregacao::geral);
    connect(Command3, &QPushButton::clicked, this, &FrmRelCongregacao::geralPorSetor);
    connect(Command4, &QPushButton::clicked, this, &FrmRelCongregacao::somenteSetor);
}

void FrmRelCongregacao::porCongregacao()
{
    QString formula;
    // The congregation printed is the one the box shows, never a code left from an earlier choice.
    if (!txtnomecomp->currentText().isEmpty()) {
        std::optional<structure::Congregacao> c;
        // A failed lookup stops the action with no report run.
        if (!Guarded([&] { c = structure::congregacaoMostrada(txtnomecomp); })) return;
        // A name in the box that matches no stored congregation is refused, and focus goes back to
        // the box for correction.
        if (!c) {
            MsgBox(structure::kCongregacaoNaoCadastrada, Buttons::Ok, Icon::Warning, "Advertência");
            txtnomecomp->setFocus();
            return;
        }
        txtcod2->setText(c->cod2);
        // Selects by the numeric cod: a congregation with cod 7 gives {congregacao.cod}=7.
        formula = "{congregacao.cod}=" + QString::number(c->cod);
    } else {
        // With an empty box the hidden code is cleared and the report runs with an empty formula.
        txtcod2->clear();
    }
    executar("C:\\orvelarel\\Relcongregacao.rpt", formula, "Relatório de Congregação");
}

void FrmRelCongregacao::geral()
{
    executar("C:\\orvelarel\\Relcongregacao.rpt", {}, "Relatório Geral de Congregações");
}

void FrmRelCongregacao::geralPorSetor() { executar("C:\\orvelarel\\RelSetor.rpt", {}, "Relatório Geral por Setor"); }

void FrmRelCongregacao::somenteSetor()
{
    QString formula;
    // The sector is chosen by its code box; the name box plays no part here.
    const QString codigo = txtsetor->currentText();
    if (!codigo.isEmpty()) {
        std::optional<qint64> setor;
        if (!Guarded([&] { setor = structure::setorPorCodigo(codigo); })) return;
        // A code that names no sector would select nothing or break the formula.
        if (!setor) {
            MsgBox(structure::kSetorNaoCadastrado, Buttons::Ok, Icon::Warning, "Advertência");
            txtsetor->setFocus();
            return;
        }
        // The id from setorPorCodigo goes into the formula: an id of 3 gives
        // {congregacao.SETOR}=3.
        formula = "{congregacao.SETOR}=" + QString::number(*setor);
    }
    // An empty code box runs the same report with an empty formula.
    executar("C:\\orvelarel\\RelSetorANA.rpt", formula, "Relatório do Setor");
}

} // namespace orv
