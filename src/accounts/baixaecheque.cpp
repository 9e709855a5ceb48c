// The payables screen's writes: a payable saved, changed (its payment among them: the write-off) or deleted,
// the dates and amount each checks, and the payable's cheque printed as stored.
#include "accounts/frmpagar.h"
#include "accounts/pagar.h"
#include "accounts/pagarcomum.h"
#include "common/cheques.h"
#include "common/extenso.h"
#include "common/reportrun.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "platform/os/ptbr.h"
#include "platform/ui/asstored.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/storeddates.h"
#include "platform/ui/typedboxes.h"
#include <QApplication>
#include <QDateTimeEdit>

namespace orv {

using telapagar::kAdvertencia;
using telapagar::kPreenchimento;
using telapagar::numero;
using telapagar::recusaDeData;

namespace {
const QString kSalveAntes = QStringLiteral(
    "O cheque é impresso da conta gravada: salve a conta (ou escolha-a na lista) antes de imprimir o cheque.");

QString ouPonto(const QString& t) { return ptbr::orDot(t); }

// The cheque's words as a save stores them: made from the cheque's amount, the filler closing the line.
// Words the user never asked for (the box empty) stay as the box holds them.
QString extensoGravado(const QString& valor2, const QString& caixa)
{
    const QString t = caixa.trimmed();
    if (t.isEmpty() || t == ptbr::kEmptyText) return caixa;
    const QString palavras = extensoDoCheque(valor2);
    return palavras.isEmpty() ? QString() : palavras + kPreenchimento;
}
} // namespace

std::optional<BoxRefusal> FrmPagar::recusaDasDatas(QDate& vencimento, QDate& pagamento, bool alteracao) const
{
    if (!(alteracao && comoGravada(txtvencimento, "vencimento")))
        if (auto r = recusaDeData(txtvencimento, QStringLiteral("Digite a data de vencimento."), vencimento)) return r;
    if (!(alteracao && comoGravada(txtpagamento, "pagamento"))) {
        const QString p = txtpagamento->maskedText();
        pagamento = p == ptbr::kEmptyDate ? accounts::kNaoPago : ptbr::parseDate(p);
        if (!pagamento.isValid()) return BoxRefusal{txtpagamento, m_config.dataInvalida, Icon::Warning, kAdvertencia};
    }
    // A payable is stored with its minus whatever the sign typed; a receivable takes none, except
    // that a change keeps the minus of a payable its search loaded, left as shown.
    const bool comoCarregado =
        alteracao && m_carregado && txtvalor->text() == loadedRow(this).value("valor").toString();
    if (const QString r = amountRefusal(txtvalor->text(), !m_config.pagar && !comoCarregado); !r.isEmpty())
        return BoxRefusal{txtvalor, r};
    if (!m_config.pagar) return std::nullopt;
    return dayMonthYearRefusal(txtdia, txtmes, txtano);
}

bool FrmPagar::comoGravada(const MaskedBox* caixa, const char* campo) const
{
    return m_carregado.has_value() && keepsStoredDate(caixa, loadedRow(this).value(campo).toString());
}

bool FrmPagar::datasValidas(QDate& vencimento, QDate& pagamento, bool alteracao)
{
    return saidRefusal(recusaDasDatas(vencimento, pagamento, alteracao));
}

QStringList FrmPagar::diferencasDoCheque(const accounts::LinhaPagar& gravada, const QString& vencimento) const
{
    // What the cheque shows, each box as a change writes it.
    // Each with its box: a list's own spelling of an entry is that entry.
    const std::tuple<const char*, QString, QString, Reading, const QWidget*> impressos[] = {
        {"Vencimento", txtvencimento->maskedText(), vencimento, Reading::Date, txtvencimento},
        {"Descrição", txtdescricao->text(), gravada.descricao, Reading::Text, txtdescricao},
        {"Obreiro / Congregação", txtcredor->text(), gravada.credor, Reading::Text, txtcredor},
        {"Banco", txtbanco->currentText(), gravada.banco, Reading::Text, txtbanco},
        {"Cheque Nº", txtchequen->text(), gravada.chequen, Reading::Text, txtchequen},
        {"Nominal", txtportador->text(), gravada.portador, Reading::Text, txtportador},
        {"Valor do Cheque", txtvalor2->text(), gravada.valor2, Reading::Amount, txtvalor2},
        {"Data Cheque", txtdtcheque->text(), gravada.dtcheque, Reading::Text, txtdtcheque},
        {"Data Cheque (dia)", txtdia->currentText(), gravada.dia, Reading::Text, txtdia},
        {"Data Cheque (mês)", txtmes->currentText(), gravada.mes, Reading::Text, txtmes},
        {"Data Cheque (ano)", txtano->currentText(), gravada.ano, Reading::Text, txtano},
    };
    QStringList diferencas;
    for (const auto& [rotulo, tela, gravado, leitura, caixa] : impressos) {
        // A cheque's amount is read as a cheque reads it: without its sign.
        if (leitura == Reading::Amount && mesmoValorDeCheque(tela, gravado)) continue;
        if (const QString d = differenceSaid(QString::fromUtf8(rotulo), tela, gravado, leitura, caixa); !d.isEmpty())
            diferencas << d;
    }
    return diferencas;
}
namespace {
// The row of the boxes; `padrao` gives blank boxes the stored forms of a new row.
struct Caixas {
    QDate vencimento, pagamento, datahora;
    QString descricao, credor, doc, valor, pago, fone, pagotexto, banco, conta, cod, tipo, tipoid, forma, formacod,
        usuario, codcredor, chequen, dtcheque, text2, portador, valor2, dia, mes, ano, codpg;
};

Caixas caixas(const FrmPagar& f, const QDate& vencimento, const QDate& pagamento)
{
    return Caixas{vencimento,
                  pagamento,
                  f.txtdatahora->date(),
                  f.txtdescricao->text(),
                  f.txtcredor->text(),
                  f.txtdoc->text(),
                  f.txtvalor->text(),
                  f.txtpago->text(),
                  f.txtfone->text(),
                  f.txtpagotexto->currentText(),
                  f.txtbanco->currentText(),
                  f.txtdescricao2->currentText(),
                  f.txtcod->currentText(),
                  f.txttipo->currentText(),
                  f.txttipoID->text(),
                  f.txtforma->currentText(),
                  f.txtformacod->text(),
                  f.txtusuario->text(),
                  f.txtcodcredor->text(),
                  f.txtchequen->text(),
                  f.txtdtcheque->text(),
                  f.Text2->text(),
                  f.txtportador->text(),
                  f.txtvalor2->text(),
                  f.txtdia->currentText(),
                  f.txtmes->currentText(),
                  f.txtano->currentText(),
                  f.txtcodpg->text()};
}

// `valorDe` gives the amount its stored form and sign.
accounts::LinhaPagar linhaDe(const Caixas& c, bool padrao, QString (*valorDe)(double) = accounts::valorDeSaida)
{
    const auto t = [padrao](const QString& s) { return padrao ? ouPonto(s) : s; };
    accounts::LinhaPagar l;
    l.vencimento = c.vencimento;
    l.descricao = t(c.descricao);
    l.credor = t(c.credor);
    l.doc = t(c.doc);
    const QString valor = c.valor.isEmpty() && padrao ? QStringLiteral("0") : c.valor;
    l.valor = valor.isEmpty() ? QString() : valorDe(ptbr::parseAmount(valor));
    l.pagamento = c.pagamento;
    l.pago = numero(c.pago.isEmpty() && padrao ? QStringLiteral("0") : c.pago);
    l.vencimentorel = c.vencimento;
    l.fone = t(c.fone);
    l.pagotexto = c.pagotexto.isEmpty() && padrao ? QStringLiteral("Não") : c.pagotexto;
    l.banco = t(c.banco);
    l.campo11 = l.campo12 = ptbr::kEmptyText;
    l.conta = c.conta.isEmpty() && padrao ? QStringLiteral("NULO") : c.conta;
    const QString cod = c.cod.isEmpty() && padrao ? QStringLiteral("0") : c.cod;
    l.cod = numero(cod);
    l.codtexto = cod;
    l.tipo = c.tipo;
    l.tipoID = numero(c.tipoid);
    l.forma = t(c.forma);
    l.formacod = l.formacodtexto = t(c.formacod);
    l.usuario = c.usuario;
    l.datahora = c.datahora;
    l.codcredor = l.codcredortexto = t(c.codcredor);
    l.chequen = t(c.chequen);
    l.dtcheque = t(c.dtcheque);
    l.text2 = t(c.text2);
    l.portador = t(c.portador);
    const QString valor2 = c.valor2.isEmpty() ? QStringLiteral("0") : c.valor2;
    l.valor2 = accounts::valorSemSinal(ptbr::parseAmount(valor2));
    l.dia = t(c.dia);
    l.mes = t(c.mes);
    l.ano = t(c.ano);
    l.valorsaida = l.valor;
    l.codcredorpg = c.codpg.isEmpty() && padrao ? QStringLiteral("0") : c.codpg;
    l.origem = QStringLiteral("PROGRAMACAO");
    l.indicador1 = l.indicador2 = QStringLiteral("1");
    return l;
}
} // namespace

void FrmPagar::salvar()
{
    // A save whose outcome was not known is asked about first: stored, the screen goes on as after it; with
    // something changed since, it holds the stored row for Alterar to store the rest.
    const SaveInDoubt::Press prensa = m_duvida.press();
    if (!m_duvida.mayStore([this](const QString&) { gravado(); },
                           {[this](const QString& rowid) {
                                // As the save stored it, shown as a load shows it; what was changed since on top.
                                QSqlRecord lido;
                                if (const auto gravada = m_duvida.storedRow(accounts::kPagarGravado)) lido = *gravada;
                                else if (!Guarded([&] {
                                             if (!accounts::lerPagar(rowid.toLongLong(), &lido))
                                                 throw Error::noCurrentRecord();
                                         }))
                                    return;
                                mostrarLinha(accounts::linhaLida(lido), lido, rowid.toLongLong());
                                m_duvida.heldAsLoaded();
                                chequeDaForma();
                            },
                            SaveInDoubt::clickToStore("Alterar")}))
        return;
    txtdescricao->setFocus();
    if (m_config.pagar && txtdescricao2->currentText().trimmed().isEmpty()) {
        MsgBox("Escolha a Conta", Buttons::Ok, Icon::Warning, kAdvertencia);
        txtdescricao2->setFocus();
        return;
    }
    QDate vencimento, pagamento;
    if (!datasValidas(vencimento, pagamento, false)) return;
    if (m_config.pagar &&
        MsgBox("Confirma Inclusão deste Lançamento em  " + txtdescricao2->currentText().toUpper() + " ?",
               Buttons::YesNo, Icon::None, titulo::kVoved) != AnswerYes) {
        MsgBox("Inclusão cancelada", Buttons::Ok, Icon::Information, titulo::kVoved);
        return;
    }
    const Caixas c = caixas(*this, vencimento, pagamento);
    accounts::LinhaPagar linha;
    if (m_config.pagar) {
        linha = linhaDe(c, true);
        linha.text2 = ouPonto(extensoGravado(linha.valor2, linha.text2));
    } else {
        // A receivable keeps the sign typed and has no cheque, payee code or origin.
        linha =
            accounts::soPosicoes(linhaDe(c, true, accounts::valorDeEntrada), accounts::posicoes({{0, 17}, {19, 25}}));
        linha.banco = ptbr::kEmptyText;
    }
    if (!Guarded([&] { m_duvida.store([&] { accounts::salvarPagar(linha); }); })) return;
    gravado();
}

void FrmPagar::gravado()
{
    limpar();
    listar();
    txtvencimento->setFocus();
}

void FrmPagar::alterar()
{
    if (!m_carregado) return;
    txtdescricao->setFocus();
    std::optional<accounts::LinhaPagar> atual;
    if (!Guarded([&] { atual = accounts::lerPagar(*m_carregado); })) return;
    if (!atual) return sumiu(true, false); // gone on another workstation
    QDate vencimento, pagamento;
    if (!datasValidas(vencimento, pagamento, true)) return;
    if (MsgBox("Confirma esta Alteração?", Buttons::YesNo, Icon::Question, titulo::kVoved) != AnswerYes) return;
    const Caixas c = caixas(*this, vencimento, pagamento);
    const qint64 rowid = *m_carregado;
    accounts::LinhaPagar linha;
    accounts::PosicoesPagar quais;
    if (m_config.pagar) {
        // The cheque's amount follows the amount, as on the screen.
        linha = linhaDe(c, false);
        linha.text2 = extensoGravado(linha.valor2, linha.text2);
        quais = accounts::posicoes({{0, 17}, {19, 33}, {35, 36}});
    } else {
        // The row keeps its sign: a payable found by the search stays an outflow. Its form and payer are
        // written as the save writes them; the user and the time it was saved stay.
        const bool saida = atual->valor.trimmed().startsWith('-');
        linha = linhaDe(c, false, saida ? accounts::valorDeSaida : accounts::valorSemSinal);
        linha.banco = ptbr::kEmptyText;
        quais = accounts::posicoes({{0, 17}, {19, 21}, {24, 25}});
    }
    // A date that names no day (or none), left as loaded, stays as stored (the due date's copy for the reports too).
    if (comoGravada(txtvencimento, "vencimento")) quais.reset(0).reset(7);
    if (comoGravada(txtpagamento, "pagamento")) quais.reset(5);
    if (!Guarded([&] { accounts::alterarPagar(rowid, linha, quais, loadedRow(this)); })) return;
    limpar();
    listar();
}

void FrmPagar::excluir()
{
    if (!m_carregado) {
        QApplication::beep();
        MsgBox(QStringLiteral("CONTA NÃO CADASTRADA"));
        return;
    }
    if (MsgBox("Deseja Excluir esta Conta!!!", Buttons::YesNo, Icon::Question, titulo::kVoved) == AnswerYes) {
        const qint64 rowid = *m_carregado;
        bool outraEstacao = false;
        if (!Guarded([&] { accounts::excluirPagar(rowid, loadedRow(this)); }, outraEstacao)) {
            std::optional<accounts::LinhaPagar> ainda;
            if (outraEstacao && Guarded([&] { ainda = accounts::lerPagar(rowid); }) && !ainda) sumiu(false, false);
            return;
        }
        limpar();
        txtdescricao->setFocus();
    }
    listar();
    raise();
}
void FrmPagar::imprimirCheque()
{
    // The report prints the payable loaded as stored, its words made from its amount: a payable not saved
    // has no cheque yet, and one the screen shows otherwise in what the cheque shows is saved first, so that
    // the cheque is the one the screen shows. None is printed without its amount or its payee ("Nominal").
    if (!m_carregado) {
        MsgBox(kSalveAntes, Buttons::Ok, Icon::Warning, kAdvertencia);
        return;
    }
    std::optional<accounts::LinhaPagar> linha;
    QSqlRecord lida;
    if (!Guarded([&] { linha = accounts::lerPagar(*m_carregado, &lida); })) return;
    if (!linha) return sumiu(true, false);
    if (const QStringList diferencas = diferencasDoCheque(*linha, lida.value("vencimento").toString());
        !diferencas.isEmpty()) {
        QDate vencimento, pagamento;
        const auto recusa = recusaDasDatas(vencimento, pagamento, true);
        MsgBox(notAsStored({"a conta", true, "escolha-a de novo na lista"}, diferencas,
                           recusa ? recusa->text : QString(),
                           changedSinceLoaded(DataFile::Main, "pagar", loadedRow(this), lida)),
               Buttons::Ok, Icon::Warning, kAdvertencia);
        return;
    }
    if (!conferirCheque({linha->valor2, linha->portador})) return;
    Guarded([this] {
        RunReport({.reportFile = "C:\\OrvelaRel\\relCHEQUE.rpt",
                   .selectionFormula = QString("{Pagar.linha}=%1").arg(*m_carregado),
                   .windowTitle = "CHEQUE",
                   .destination = 0});
    });
}

} // namespace orv
