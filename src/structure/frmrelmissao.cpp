#include "structure/frmrelmissao.h"
#include "common/reportrun.h"
#include "common/trataerro.h"
#include "platform/os/ptbr.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace orv {

ORVELA_SCREEN("frmrelmissao", FrmRelMissao);

namespace {
QString dataFormula(const QDate& d) { return QString("Date(%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day()); }
} // namespace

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
    const struct {
        QLineEdit* box;
        const char* vazia;
        const char* invalida;
    } datas[] = {{txtdatade, "Digite a data inicial.", "Data inicial inválida."},
                 {txtdataate, "Digite a data final.", "Data final inválida."}};
    QDate d[2];
    for (int i = 0; i < 2; ++i) {
        const QString t = datas[i].box->text().trimmed();
        if (!t.isEmpty()) d[i] = ptbr::parseDate(t);
        if (t.isEmpty() || !d[i].isValid()) {
            MsgBox(t.isEmpty() ? datas[i].vazia : datas[i].invalida, Buttons::Ok, Icon::Warning, "Advertência");
            datas[i].box->setFocus();
            return;
        }
    }
    const QString formula =
        "{missao.vencimento} >= " + dataFormula(d[0]) + " and " + "{missao.vencimento} <= " + dataFormula(d[1]);
    Guarded([&] {
        RunReport({"c:\\orvelarel\\Relcaixamissao.rpt", formula, "Relatório de Caixa de Missões", 0,
                   "c:\\orvela\\orvela.mdb"});
    });
}

} // namespace orv
