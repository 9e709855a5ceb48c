/*
 * Shows the issued cheques in a read-only grid filled by the GradeCheques model and prints their
 * report for a chosen period. On load, the two period boxes get the stored period. From then on,
 * every text change and the screen's close write the period back. "Visualiza" reads both boxes as
 * day-first dates, stops at the first one that is no date, and runs the report with a selection
 * formula on CHEQUE.VENCIMENTO.
 */
#include "income/frmchequesemitidos.h"
#include "common/reportrun.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "income/cheques.h"
#include "platform/os/ptbr.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include <QCloseEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QTableView>

namespace orv {
namespace {

// Crystal's Date(y,m,d) of a box read day first; numbers without leading zeros.
QString dataDaFormula(const QDate& d) { return QString("Date(%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day()); }

} // namespace

FrmChequesEmitidos::FrmChequesEmitidos() : Screen("frmchequesemitidos", " Cheques Emitidos")
{
    DBGrid1 = named<QTableView>("DBGrid1", this);
    grade = new income::GradeCheques(this);
    // Model errors go to the common reporter instead of being dropped.
    grade->setOnError([](const Error& e) { TrataErro(e); });
    DBGrid1->setModel(grade);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    txtdatade = named<QLineEdit>("txtdatade", this);
    txtdataate = named<QLineEdit>("txtdataate", this);
    Command1 = named<QPushButton>("Command1", "Visualiza", this);

    auto* g = new QGridLayout(this);
    g->addWidget(DBGrid1, 0, 0, 1, 5);
    layoutRow(g, 1, {{"Data Inicial:", txtdatade}, {"Data Final:", txtdataate}});
    g->addWidget(Command1, 1, 4);

    connect(Command1, &QPushButton::clicked, this, &FrmChequesEmitidos::visualiza);
}

void FrmChequesEmitidos::load()
{
    Guarded([&] {
        // The boxes are filled before the textChanged connections below, so showing the stored
        // period does not write it back at once.
        const income::PeriodoCheques p = income::periodoCheques();
        txtdatade->setText(p.inicial);
        txtdataate->setText(p.final_);
    });
    // The period is written when it changes and when the screen closes.
    for (QLineEdit* box : {txtdatade, txtdataate})
        connect(box, &QLineEdit::textChanged, this, &FrmChequesEmitidos::gravarPeriodo);
    grade->listar();
}

void FrmChequesEmitidos::gravarPeriodo()
{
    // This runs on each keystroke in either box, so a half-typed date is stored as typed; no date
    // check happens here.
    Guarded([&] { income::gravarPeriodoCheques({txtdatade->text(), txtdataate->text()}); });
}

void FrmChequesEmitidos::closeEvent(QCloseEvent* e)
{
    // The close writes the period too, covering a screen whose boxes never changed after load.
    gravarPeriodo();
    Screen::closeEvent(e);
}

void FrmChequesEmitidos::visualiza()
{
    // A box that is empty or holds no date gives its message and runs nothing.
    const QDate de = ptbr::parseDate(txtdatade->text());
    if (!de.isValid()) {
        MsgBox("Digite a data inicial.", Buttons::Ok, Icon::Warning, titulo::kAdvertencia);
        txtdatade->setFocus();
        return;
    }
    const QDate ate = ptbr::parseDate(txtdataate->text());
    if (!ate.isValid()) {
        MsgBox("Digite a data final.", Buttons::Ok, Icon::Warning, titulo::kAdvertencia);
        txtdataate->setFocus();
        return;
    }
    ReportRun r;
    r.reportFile = "C:\\orvelarel\\Relcheques.rpt";
    // Both bounds are inclusive; a start date after the end date simply selects no cheque.
    r.selectionFormula =
        "{CHEQUE.VENCIMENTO} >= " + dataDaFormula(de) + " and {CHEQUE.VENCIMENTO} <= " + dataDaFormula(ate);
    r.windowTitle = "Relatório de Cheques Emitidos";
    r.destination = 0;
    Guarded([&] { RunReport(r); });
}

ORVELA_SCREEN("frmchequesemitidos", FrmChequesEmitidos);

} // namespace orv
