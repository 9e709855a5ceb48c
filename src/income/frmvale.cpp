#include "income/frmvale.h"
#include "common/extenso.h"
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
    // The voucher as the screen shows it; its amount is the one typed when no line was entered, its words
    // made from it.
    const QString valor = caixaDoValor(true)->text();
    m_gravado = cabecalho(true);
    m_gravado.removeIf([](const auto& c) { return c.first == "Text1" || c.first == "Text2"; });
    m_gravado.append({{"Text1", valor}, {"Text2", Extenso(valor)}});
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
