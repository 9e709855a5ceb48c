#include "income/frmrelrecibozervo.h"
#include "common/cheques.h"
#include "common/reportrun.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "income/frmrecibos.h"
#include "income/tesouraria.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("frmrelreciboZervo", FrmRelReciboZervo);

namespace {
const QString kAltereAntes = QStringLiteral(
    "O valor do recibo na tela não é o gravado: clique em Alterar para gravá-lo antes de imprimir a cópia do cheque.");
}

FrmRelReciboZervo::FrmRelReciboZervo() : Screen("frmrelreciboZervo", " Impressão")
{
    auto* outer = new QVBoxLayout(this);
    const std::tuple<QPushButton**, const char*, const char*, const char*> botoes[] = {
        {&Command1, "Command1", "RECIBO", "RelreciboZERVO"},
        {&Command2, "Command2", "LADO (B)", "RelreciboZERVOb"},
        {&Command3, "Command3", "RECIBO COM DEPOSITO", "RelreciboZERVObanco"},
        {&Command4, "Command4", "RECIBO COPIA DE CHEQUE", "RelreciboZERVOcopia"},
        {&Command5, "Command5", "INFORMAÇÃO DE PAGAMENTO", "RelreciboZERVOcopiaINF"}};
    for (const auto& [botao, nome, caption, arquivo] : botoes) {
        *botao = named<QPushButton>(nome, this);
        (*botao)->setText(QString::fromUtf8(caption));
        const QString rpt = QString("C:\\orvelarel\\%1.rpt").arg(QLatin1String(arquivo));
        const bool copiaDeCheque = botao == &Command4;
        connect(*botao, &QPushButton::clicked, this, [this, rpt, copiaDeCheque] { imprimir(rpt, copiaDeCheque); });
        outer->addWidget(*botao);
    }
}

void FrmRelReciboZervo::imprimir(const QString& arquivo, bool copiaDeCheque)
{
    QString ficha;
    auto* recibos = qobject_cast<FrmRecibos*>(ScreenRegistry::instance().loaded("frmrecibos"));
    if (recibos) ficha = recibos->txtficha->currentText();
    // Every receipt without a number.
    const auto formula = formulaDoCodigo("{recibos.sistema}", ficha);
    if (!formula) return;
    if (copiaDeCheque && !ficha.trimmed().isEmpty()) {
        // The copy shows the cheque of the receipt as stored: none is shown blank.
        std::optional<QSqlRecord> r;
        if (!Guarded([&] { r = income::reciboPorFicha(ficha.trimmed()); })) return;
        // The copy is the stored receipt's: one shown with another amount is saved first.
        if (r && recibos && loadedRow(recibos).value("Ficha").toString().trimmed() == ficha.trimmed() &&
            !mesmoValorDeCheque(recibos->caixaDoCheque()->text(), r->value("Text1").toString())) {
            MsgBox(kAltereAntes, Buttons::Ok, Icon::Warning, titulo::kAdvertencia);
            return;
        }
        if (r && !conferirCheque({r->value("Text1").toString(), r->value("nome").toString()})) return;
    }
    Guarded([&] { RunReport({arquivo, *formula, QStringLiteral("Recibo VOVEDOZAREV")}); });
}

void FrmRelReciboZervo::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F9 && ScreenRegistry::instance().has("frmIMPRESSAO5")) {
        ScreenRegistry::instance().show("frmIMPRESSAO5", ShowMode::Modal);
        return;
    }
    Screen::keyPressEvent(e);
}

} // namespace orv
