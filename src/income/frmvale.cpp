#include "income/frmvale.h"
#include "common/titulos.h"
#include "income/vales.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include <QAction>

namespace orv {

ORVELA_SCREEN("frmvale", FrmVale);

namespace {
ConfiguracaoRecibo configuracaoDoVale()
{
    ConfiguracaoRecibo c;
    c.nome = "frmvale";
    c.titulo = " Emissão de Vales";
    c.tabela = income::kTabelaVales;
    c.rotuloNumero = "Vale Nº";
    c.rotuloConta = "";
    c.perguntaInclusao = "Confirma Inclusão dos dados do Vale ";
    c.numero = {.row = "este vale", .noun = "Vale", .feminine = false};
    c.naoCadastrado = "OBREIRO NÃO CADASTRADO";
    c.valesPendentes = false;
    c.comLinhas = false;
    c.mantemConta = true;
    c.semValor = "Vale sem valor: digite o valor antes de salvar.";
    return c;
}
} // namespace

FrmVale::FrmVale() : FrmRecibos(configuracaoDoVale())
{
    QAction* cheque = Toolbar1->action("Cheque");
    cheque->setText("Vales");
    cheque->setToolTip("Vales");
    for (const char* k : {"Localizar", "Proximo", "Anterior", "Total", "Carteira", "Historico"})
        Toolbar1->action(k)->setEnabled(false);
    // A voucher is booked to the pending vouchers unless the user says otherwise.
    txtcod->setEditText("021228");
    txtdescricao2->setText("Vales Pendentes");
    txttipo->setText("Saida");
    txttipoid->setText("0");
}

qint64 FrmVale::gravar()
{
    const QString venc = txtvencimento->maskedText();
    const QString cod = txtcod->currentText();
    // Entered in lines, the voucher is for what its lines say; the purpose box then holds at most a
    // line that was not added, whose amount is not in the voucher either.
    QStringList descricoes;
    for (const income::LinhaRecibo& l : linhasDaGrade()) descricoes << l.referente;
    const QString referente = descricoes.isEmpty() ? txtreferente->text() : descricoes.join("; ");
    m_gravado = {{"nome", TXTNOME->currentText()},
                 {"cic", txtcic->text()},
                 {"rg", txtrg->text()},
                 {"dia", txtdia->currentText()},
                 {"mes", txtmes->currentText()},
                 {"ano", txtano->currentText()},
                 {"Text1", caixaDoValor(true)->text()},
                 {"referente", referente},
                 {"tipo", txttipo->text()},
                 {"TIPOID", txttipoid->text()},
                 {"tipoidtexto", txttipoid->text()},
                 {"COD", cod},
                 {"CODTEXTO", cod},
                 {"descricao2", txtdescricao2->text()},
                 {"VENCIMENTO", venc},
                 {"vencimentodt", venc},
                 {"vencimentotexto", txtvencimentotexto->text()},
                 {"ficha2", txtficha2->text()},
                 {"fone", txtfone->text()},
                 {"codcredorpg", txtcodpg->text()},
                 {"conta", txtconta->text()}};
    return income::incluirNumerado(income::kTabelaVales, m_gravado);
}

void FrmVale::depoisDeGravar(qint64 numero)
{
    // The slip shows the voucher as it was stored.
    const auto gravado = [this](const char* campo) {
        for (const auto& [nome, valor] : m_gravado)
            if (nome == QLatin1String(campo)) return valor;
        return QString();
    };
    income::ValeImpresso v;
    v.numero = QString::number(numero);
    v.data = gravado("VENCIMENTO");
    v.nome = gravado("nome");
    v.rg = gravado("rg");
    v.cic = gravado("cic");
    v.referente = gravado("referente");
    v.valor = gravado("Text1");
    // The voucher is stored: a slip that did not come out is said, and may be tried again.
    for (;;) {
        try {
            income::imprimirVale(v);
            return;
        } catch (const Error& e) {
            QString motivo = e.description().trimmed();
            while (motivo.endsWith('.')) motivo.chop(1);
            if (MsgBox("Vale " + v.numero + " gravado, mas não impresso: " + motivo + ". Imprimir de novo?",
                       Buttons::YesNo, Icon::Question, titulo::kVoved) != AnswerYes)
                return;
        }
    }
}

} // namespace orv
