#include "income/frmrelrecibozervo.h"
#include "common/cheques.h"
#include "common/reportrun.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "income/frmrecibos.h"
#include "income/tesouraria.h"
#include "platform/report/definition.h"
#include "platform/ui/asstored.h"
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
StoredRecord recibo(const QString& n) { return {"o recibo " + n, false, "escolha o recibo " + n + " em RECIBO Nº"}; }

// The receipt the screen shows as a refusal names it: by its number as its box shows it, or, kept without one, by
// its payee.
StoredRecord reciboMostrado(const FrmRecibos& recibos)
{
    if (const QString n = recibos.numeroCarregado(); !n.isEmpty()) return recibo(n);
    return {"o recibo de " + loadedRow(&recibos).value("nome").toString(), false, "escolha-o de novo em Favorecido a"};
}

// A receipt is printed as stored: one the receipt screen shows otherwise is not printed, and the user is told
// where it differs and how to print it; what "Alterar" would refuse comes first, so that the advice works at
// once.
bool mostradoComoGravado(const FrmRecibos& recibos, const QString& ficha, const QString& arquivo)
{
    // The receipt the number box names is the one the screen shows: a number typed over it and not chosen names
    // another receipt, which would print unseen.
    const QString carregado = recibos.numeroCarregado();
    if (recibos.mostraGravado() && !recibos.impressoNaTela()) {
        bool gravado = true;
        if (!Guarded([&] { gravado = income::reciboPorNumero(ficha).has_value(); })) return false;
        sayOverTypedKey(recibos.txtficha, notTheRecordShown(recibo(ficha), reciboMostrado(recibos), "RECIBO Nº", ficha,
                                                            carregado, gravado));
        return false;
    }
    QStringList diferencas;
    ChangedSince desde = ChangedSince::Nothing;
    if (!Guarded([&] {
            const report::Definition impresso = report::Definition::load(arquivo);
            QStringList campos = impresso.selectedFields();
            // The total of the lines printed is the receipt's total.
            if (impresso.sumFields.contains("valor", Qt::CaseInsensitive)) campos << "Text1";
            diferencas = recibos.diferencasDoGravado(campos);
            if (!diferencas.isEmpty()) desde = recibos.gravadoMudou();
        }))
        return false;
    if (diferencas.isEmpty()) return true;
    const auto recusa = recibos.recusaDaAlteracao();
    QString antes = recusa ? recusa->text : QString();
    // Its number box emptied: "Alterar" finds the receipt by that box.
    if (ficha.isEmpty() && !carregado.isEmpty())
        antes = keyPutBack("RECIBO Nº", carregado) + (antes.isEmpty() ? QString() : ". " + antes);
    const QString texto = notAsStored(reciboMostrado(recibos), diferencas, antes, desde);
    MsgBox(texto, Buttons::Ok, Icon::Warning, titulo::kAdvertencia);
    return false;
}
} // namespace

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
    auto* recibos = qobject_cast<FrmRecibos*>(ScreenRegistry::instance().loaded("frmrecibos"));
    const QString ficha = recibos ? recibos->txtficha->currentText().trimmed() : QString();
    // The receipt shown, by its record number, also while its number box is emptied or keeps its number in another
    // text; every receipt only while none is shown.
    const QString numero = recibos && recibos->impressoNaTela() ? recibos->sistemaCarregado() : ficha;
    const auto formula = formulaDoCodigo("{recibos.sistema}", numero);
    if (!formula) return;
    if (recibos && !mostradoComoGravado(*recibos, ficha, arquivo)) return;
    if (copiaDeCheque && !numero.isEmpty()) {
        // The copy shows the cheque of the receipt as stored: none is shown blank.
        std::optional<QSqlRecord> r;
        const bool mostrado = recibos && recibos->impressoNaTela();
        if (!Guarded([&] {
                r = mostrado ? income::reciboPorFicha(recibos->fichaCarregada()) : income::reciboPorNumero(numero);
            }))
            return;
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
