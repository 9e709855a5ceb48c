// The registration desk's certificate (CT.Zeb), printed as stored, and its bank slips ("1ª Parc. Boleto",
// "2ª Parc. Boleto").
#include "school/blocoinscricao.h"
#include "common/reportrun.h"
#include "common/shared.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "platform/os/ptbr.h"
#include "platform/ui/asstored.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screen.h"
#include "platform/ui/typedboxes.h"
#include "platform/ui/savenotice.h"
#include "school/inscricaocomum.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

namespace orv {

using inscricao::kBoleto;
using inscricao::kNomeMantido;

QStringList BlocoInscricao::dadosDoBoleto(int parcela) const
{
    return {txtorcamento->text(),
            txtnome->currentText(),
            txtendereco->text(),
            txtcpf->text(),
            txtbairro->text(),
            txtcep->text(),
            txtcidade->text(),
            TXTUF->text(),
            (parcela == 1 ? txt1pag : txt2pag)->maskedText(),
            (parcela == 1 ? txtvrbo1 : txtvrbo2)->text(),
            Label12->text()};
}

void BlocoInscricao::certificado()
{
    // While the desk shows a registration, the certificate is that one's, by its stored number when the number box
    // is empty; every registration only while it shows none.
    QString numero = txtorcamento->text().trimmed();
    std::optional<escola::LinhaDeInscricao> gravada;
    if (m_linhaCarregada != 0) {
        if (!Guarded([&] { gravada = escola::inscricaoGravada(m_linhaCarregada); })) return;
        if (!gravada && numero.isEmpty()) {
            MsgBox(Error::deletedElsewhere().description(), Buttons::Ok, Icon::Warning, titulo::kAdvertencia);
            return;
        }
        if (gravada && numero.isEmpty()) numero = (*gravada)["orcamento"].trimmed();
        if (gravada && numero.isEmpty()) {
            MsgBox("A inscrição mostrada (" + (*gravada)["cliente"] +
                       ") não tem número: o certificado sai só de uma inscrição numerada.",
                   Buttons::Ok, Icon::Warning, titulo::kAdvertencia);
            return;
        }
    }
    // A number that names the registration shown in another text ("03" for 3) is its stored number.
    if (gravada && sameNumber(numero, (*gravada)["orcamento"])) numero = (*gravada)["orcamento"].trimmed();
    const auto formula = formulaDoCodigo("{ITENS1.orcamento}", numero);
    if (!formula || !certificadoComoGravado(numero, gravada)) return;
    Guarded([&] { RunReport({"C:\\orvelarel\\RelimprimicertificadoZeb.rpt", *formula, "Certificado Zeb"}); });
}

// The certificate prints the registration as stored: while the desk shows the one it loaded otherwise, the print
// is refused and the user told where the two differ and how to print either.
bool BlocoInscricao::certificadoComoGravado(const QString& numero,
                                            const std::optional<escola::LinhaDeInscricao>& gravada)
{
    if (!gravada || numero.isEmpty()) return true;
    if (const QString carregada = (*gravada)["orcamento"].trimmed(); !sameNumber(carregada, numero)) {
        // A number the desk put there (a save's) is its own; one typed over the registration shown and not chosen
        // names another registration, which would print unseen.
        if (!txtorcamento->isModified()) return true;
        const auto inscricao = [](const QString& n) {
            return StoredRecord{"a inscrição " + n, true, "escolha em NOME o nome da inscrição " + n};
        };
        bool existe = true;
        if (!Guarded([&] { existe = escola::inscricaoExiste(numero.toLongLong()); })) return false;
        MsgBox(notTheRecordShown(inscricao(numero), inscricao(carregada), QStringLiteral("Recibo"), numero, carregada,
                                 existe),
               Buttons::Ok, Icon::Warning, titulo::kAdvertencia);
        return false;
    }
    QStringList diferencas;
    const std::tuple<const char*, const char*, QWidget*> impressos[] = {
        {"NOME", "cliente", txtnome}, {"CARGO", "cargo", txtcargo}, {"CONGREGAÇÃO", "congregacao", txtcongregacao}};
    for (const auto& [legenda, campo, caixa] : impressos)
        if (const QString d = differenceSaid(legenda, boxText(caixa), (*gravada)[campo], Reading::Text, caixa);
            !d.isEmpty())
            diferencas << d;
    if (diferencas.isEmpty()) return true;
    // The name is the registration's key: ALTERA refuses another one before anything else.
    const QString recusa =
        txtnome->currentText() == m_nomeCarregado ? QString() : QString(kNomeMantido).arg(m_nomeCarregado);
    // A registration changed since the desk loaded it (on another screen or workstation) is chosen again: ALTERA
    // would be refused.
    const ChangedSince desde = changedSinceLoaded(DataFile::School, "itens1", loadedRow(m_tela), gravada->lida);
    MsgBox(notAsStored({"a inscrição " + numero, true, "escolha-a de novo em NOME", Command4->text()}, diferencas,
                       recusa, desde),
           Buttons::Ok, Icon::Warning, titulo::kAdvertencia);
    return false;
}

bool BlocoInscricao::conferirCep()
{
    if (escola::cepAceito(txtcep->text())) return true;
    MsgBox("O Campo CEP não Pode Haver ( - )", Buttons::Ok, Icon::Warning, titulo::kAdvertencia);
    txtcep->setFocus();
    return false;
}

void BlocoInscricao::gravarBoleto(int parcela)
{
    std::optional<escola::Boleto>& pendente = m_boletoPendente[parcela - 1];
    if (pendente) {
        // Its payer is stored: this press writes the slip alone.
        const escola::Boleto b = *pendente;
        QString numero;
        if (!Guarded([&] { numero = escola::gravarSoOBoleto(b); })) return;
        pendente.reset();
        txtnumeroreg->setText(numero);
        MsgBox(QString("O boleto Nº %1 de %2 foi gravado; o sacado já estava gravado.")
                   .arg(numero, b.vencimento.toString("dd/MM/yyyy")),
               Buttons::Ok, Icon::Information, kBoleto);
        return;
    }
    // A slip whose save's outcome was not known is asked about first. A slip is never changed: with something
    // changed since, what the desk shows can only be another slip.
    const SaveInDoubt::Press prensa = m_boletoIncerto[parcela - 1].press();
    QPushButton* botao = parcela == 1 ? cmd1parc : cmd2parc;
    if (!m_boletoIncerto[parcela - 1].mayStore(
            [&](const QString& gravado) { txtnumeroreg->setText(gravado); },
            {[&](const QString& gravado) { txtnumeroreg->setText(gravado); },
             QStringLiteral("esta tela não altera um boleto gravado; para gravar outro boleto com o que está na tela, "
                            "clique de novo em \"%1\".")
                 .arg(botao->text())}))
        return;
    if (!escola::cedente().completo()) {
        MsgBox("Configure os dados do cedente do boleto (agência, conta e DAC).", Buttons::Ok, Icon::Warning, kBoleto);
        return;
    }
    if (!conferirCep()) return;
    if (txtnome->currentText().isEmpty()) return;
    MaskedBox* data = parcela == 1 ? txt1pag : txt2pag;
    QLineEdit* valor = parcela == 1 ? txtvrbo1 : txtvrbo2;
    const QDate vencimento = QDate::fromString(data->maskedText(), "dd/MM/yyyy");
    if (!vencimento.isValid()) {
        MsgBox("Digite uma data válida.", Buttons::Ok, Icon::Warning, kBoleto);
        data->setFocus();
        return;
    }
    bool ok = false;
    const double v = ptbr::parseAmount(valor->text(), &ok);
    if (valor->text().trimmed().isEmpty() || !ok || v <= 0) {
        MsgBox("Valor inválido.", Buttons::Ok, Icon::Warning, kBoleto);
        valor->setFocus();
        return;
    }
    if (MsgBox("SALVAR BOLETO DE " + data->maskedText().toUpper() + " ?", Buttons::YesNo, Icon::None, kBoleto) !=
        AnswerYes)
        return;
    escola::Boleto b{txtorcamento->text(), txtnome->currentText(),
                     txtendereco->text(),  txtcpf->text(),
                     txtbairro->text(),    txtcep->text(),
                     txtcidade->text(),    TXTUF->text(),
                     vencimento,           ptbr::parseDate(Label12->text()),
                     valor->text()};
    Guarded([&] {
        try {
            m_boletoIncerto[parcela - 1].store([&] { txtnumeroreg->setText(escola::gravarBoleto(b)); });
        } catch (const escola::BoletoPendente& e) {
            pendente = e.boleto;
            throw;
        }
    });
}

} // namespace orv
