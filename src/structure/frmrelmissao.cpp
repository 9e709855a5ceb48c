/*
 * Asks for a start date and an end date, then shows the missions cash-book report for that period.
 * structure::periodo turns the two boxes into a selection formula over {missao.vencimento}. An
 * empty result stops the action, so no report runs.
 */
#include "structure/frmrelmissao.h"
#include "common/reportrun.h"
#include "common/trataerro.h"
#include "structure/estrutura.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace orv {

ORVELA_SCREEN("frmrelmissao", FrmRelMissao);

FrmRelMissao::FrmRelMissao() : Screen("frmrelmissao", " Relatorio do Caixa das Missões")
{
    txtdatade = named<QLineEdit>("txtdatade", this);
    txtdataate = named<QLineEdit>("txtdataate", this);
    for (QLineEdit* e : {txtdatade, txtdataate}) e->setPlaceholderText("dd/mm/aa:");
    cmdimprimir = named<QPushButton>("cmdimprimir", "Visualizar", this);
    auto* grid = new QGridLayout(this);
    layoutRow(grid, 0, {{"Data Inicial:", txtdatade}, {"Data Final:", txtdataate}});
    grid->addWidget(new QLabel("Digite uma data válida.", this), 1, 0, 1, 3);
    grid->addWidget(cmdimprimir, 1, 3);
    connect(cmdimprimir, &QPushButton::clicked, this, &FrmRelMissao::visualizar);
}

void FrmRelMissao::visualizar()
{
    // Both date boxes are read here; when the formula comes back empty, the click does nothing
    // more and RunReport is not called.
    const QString formula = structure::periodo(txtdatade, txtdataate, "{missao.vencimento}");
    if (formula.isEmpty()) return;
    Guarded([&] {
        RunReport({"c:\\orvelarel\\Relcaixamissao.rpt", formula, "Relatório de Caixa de Missões", 0,
                   "c:\\orvela\\orvela.mdb"});
    });
}

} // namespace orv
