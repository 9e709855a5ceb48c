/*
 * Builds one printing screen for each office that structure::cargos() lists, each described by its
 * Cargo: table, name field, titles, report file and formula. A name picked in the combo fills the
 * hidden txtcod2 with that holder's code. OK resolves the shown name again, turns the code into a
 * selection formula with formulaDoCodigo and runs the office's report. The second button runs the
 * report with no formula.
 */
#include "structure/frmreldirigentes.h"
#include "common/reportrun.h"
#include "common/trataerro.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include "structure/estrutura.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

namespace {
// Runs during static initialisation and registers a factory for each office under its
// telaRelatorio. The factory captures the Cargo by reference and the screen keeps it in m_cargo,
// so the Cargo objects must live as long as the registry.
const bool registrados = [] {
    for (const structure::Cargo& c : structure::cargos())
        ScreenRegistry::add(c.telaRelatorio, [&c] { return static_cast<QWidget*>(new FrmRelDirigentes(c)); });
    return true;
}();
} // namespace

FrmRelDirigentes::FrmRelDirigentes(const structure::Cargo& cargo)
    : Screen(cargo.telaRelatorio, cargo.tituloRelatorio), m_cargo(cargo)
{
    auto* outer = new QVBoxLayout(this);
    auto* porNomeBox = new QGroupBox(cargo.molduraRelatorio, this);
    txtnomecomp = named<SortedCombo>("txtnomecomp", porNomeBox);
    txtnomecomp->setSource({DataFile::Main, cargo.tabela, cargo.campoNome},
                           SortedCombo::OnFocus | SortedCombo::OnDropDown);
    txtnomecomp->setOnError([](const Error& e) { TrataErro(e); });
    setContent(txtnomecomp, Content::Name);
    txtcod2 = named<QLineEdit>("txtcod2", porNomeBox);
    txtcod2->hide();
    Command1 = named<QPushButton>("Command1", "OK", porNomeBox);
    layoutRow(new QGridLayout(porNomeBox), 0, {{cargo.rotuloRelatorio, txtnomecomp}, {{}, Command1}});
    auto* todos = new QGroupBox(this);
    Command2 = named<QPushButton>("Command2", cargo.geral, todos);
    (new QVBoxLayout(todos))->addWidget(Command2);
    outer->addWidget(porNomeBox);
    outer->addWidget(todos);

    // Only a name that resolves to a code changes txtcod2. An unknown name or a failed lookup
    // leaves the earlier code in place, which is why porNome looks the name up again.
    connect(txtnomecomp, &QComboBox::activated, this, [this] {
        Guarded([&] {
            if (const auto cod = structure::codigoDoCargo(m_cargo.tabela, m_cargo.campoNome, txtnomecomp))
                txtcod2->setText(*cod);
        });
    });
    connect(Command1, &QPushButton::clicked, this, &FrmRelDirigentes::porNome);
    connect(Command2, &QPushButton::clicked, this, &FrmRelDirigentes::geral);
}

void FrmRelDirigentes::porNome()
{
    // The holder printed is the one the box shows, never a code left from an earlier choice.
    if (txtnomecomp->currentText().isEmpty()) {
        txtcod2->clear();
    } else {
        std::optional<QString> cod;
        // A failed lookup stops the action before anything is printed.
        if (!Guarded([&] { cod = structure::codigoDoCargo(m_cargo.tabela, m_cargo.campoNome, txtnomecomp); })) return;
        // An unmatched name is refused with the office's own message, and focus goes back to the
        // box.
        if (!cod) {
            MsgBox(m_cargo.naoCadastrado, Buttons::Ok, Icon::Warning, "Advertência");
            txtnomecomp->setFocus();
            return;
        }
        txtcod2->setText(*cod);
    }
    // Every holder without a code.
    const auto formula = formulaDoCodigo(m_cargo.formula, txtcod2->text());
    // When formulaDoCodigo yields no formula, nothing is printed.
    if (!formula) return;
    Guarded([&] { RunReport({m_cargo.arquivo, *formula, {}}); });
}

void FrmRelDirigentes::geral()
{
    // All rows of the office's table, with no formula and no title.
    Guarded([&] { RunReport({m_cargo.arquivo, {}, {}}); });
}

} // namespace orv
