// The payables screen's lists: the grid of a kind or of a period ("Localizar"), a row of it loaded into the
// boxes, and a row gone from it.
#include "accounts/frmpagar.h"
#include "accounts/pagar.h"
#include "accounts/pagarcomum.h"
#include "common/trataerro.h"
#include "platform/os/ptbr.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/typedboxes.h"
#include <QItemSelectionModel>
#include <QTableView>
#include <QTimer>

namespace orv {

using telapagar::kCheque;
using telapagar::numero;
using telapagar::recusaDeData;

namespace telapagar {

const QList<accounts::GradePagar::Coluna>& colunasDaGrade()
{
    static const QList<accounts::GradePagar::Coluna> c{{"Vencimento", "vencimento"},
                                                       {"Descricao", "descricao"},
                                                       {"Destino", "credor"},
                                                       {"Doc", "doc"},
                                                       {"Valor R$", "valor"},
                                                       {"Pagamento", "pagamento"},
                                                       {"Pago", "pago"},
                                                       {"vencimentorel", "vencimentorel"},
                                                       {"Fone", "fone"},
                                                       {"Pago", "pagotexto"},
                                                       {"Conta", "conta"},
                                                       {"Cod", "codtexto"},
                                                       {"Tipo", "Tipo"},
                                                       {"ID", "tipoID"},
                                                       {"Banco", "banco"},
                                                       {"chequen", "chequen"},
                                                       {"dtcheque", "dtcheque"},
                                                       {"text2", "text2"},
                                                       {"portador", "portador"},
                                                       {"codcredortexto", "codcredortexto"},
                                                       {"forma", "forma"},
                                                       {"formacod", "formacod"},
                                                       {"valor2", "valor2"},
                                                       {"dia", "dia"},
                                                       {"mes", "mes"},
                                                       {"ano", "ano"},
                                                       {"codcredorpg", "codcredorpg"}};
    return c;
}

} // namespace telapagar

namespace {
std::optional<QDate> dataDigitada(MaskedBox* caixa, const QString& seVazia)
{
    QDate d;
    if (!saidRefusal(recusaDeData(caixa, seVazia, d))) return std::nullopt;
    return d;
}
} // namespace

void FrmPagar::listar() { m_grade->listarTipo(txtsaida->text()); }

void FrmPagar::carregar(int row)
{
    if (row < 0 || row >= m_grade->rowCount()) return;
    const qint64 rowid = m_grade->rowidAt(row);
    std::optional<accounts::LinhaPagar> l;
    QSqlRecord lido;
    if (m_grade->requeryPending()) return;
    // The boxes show the row highlighted or none: what they showed before goes first. A row that could not be
    // read (the server busy or away, said once for the step) shows none and is not highlighted.
    if (!Guarded([&] { l = m_grade->lerDeNovo(row, &lido); })) {
        limpar();
        // Once the key or click at work has highlighted the row it reached, unless a row was shown meanwhile.
        QTimer::singleShot(0, DBGrid1, [this] {
            if (!m_carregado) DBGrid1->clearSelection();
        });
        return;
    }
    // Deleted since it was listed (on another workstation, or by the daily cash screen).
    if (!l) return sumiu(true, true);
    // The row the boxes show is the one highlighted, however it became current (the list taking the focus
    // makes its first row current).
    if (!DBGrid1->selectionModel()->isRowSelected(row, {})) DBGrid1->selectRow(row);
    mostrarLinha(l, lido, rowid);
}

void FrmPagar::mostrarLinha(const std::optional<accounts::LinhaPagar>& l, const QSqlRecord& lido, qint64 rowid)
{
    setLoadedRow(this, lido);
    const auto data = [](const QDate& d) { return d.isValid() ? ptbr::formatDate(d) : ptbr::kEmptyDate; };
    const auto semDia = [&lido](const char* campo) {
        return ptbr::readStoredDate(lido.value(campo).toString()).kind == ptbr::StoredDate::Unreadable;
    };
    // A payment date left empty reads as not paid, and the day that stands for it shows as no date (a box emptied
    // writes that day). A text that names no day shows as it is stored.
    const QDate pagamento = l->pagamento.isValid() ? l->pagamento : accounts::kNaoPago;
    const bool pago = pagamento > accounts::kNaoPago;
    if (m_config.pagar) corDoPagamento(pago || semDia("pagamento"));
    if (semDia("pagamento")) txtpagamento->setStoredText(lido.value("pagamento").toString());
    else txtpagamento->setMaskedText(pago ? ptbr::formatDate(pagamento) : ptbr::kEmptyDate);
    // A due date read in any form it is kept in; a text that names no day shows as it is stored.
    if (semDia("vencimento")) txtvencimento->setStoredText(lido.value("vencimento").toString());
    else txtvencimento->setMaskedText(data(l->vencimento));
    txtdescricao->setText(l->descricao);
    txtcredor->setText(l->credor);
    txtdoc->setText(l->doc);
    txtvalor->setText(l->valor);
    txtpago->setText(l->pago ? QString::number(*l->pago) : QString());
    txtfone->setText(l->fone);
    txtpagotexto->setEditText(l->pagotexto);
    txtdescricao2->setEditText(l->conta);
    txtcod->setEditText(l->codtexto);
    txttipo->setEditText(l->tipo);
    txttipoID->setText(l->tipoID ? QString::number(*l->tipoID) : QString());
    m_carregado = rowid;
    // The form and the payer's number, which a change writes back.
    txtforma->setEditText(l->forma);
    txtformacod->setText(l->formacod);
    txtcodcredor->setText(l->codcredortexto);
    if (!m_config.pagar) return;
    txtbanco->setEditText(l->banco);
    txtchequen->setText(l->chequen);
    txtdtcheque->setText(l->dtcheque);
    Text2->setText(l->text2);
    txtportador->setText(l->portador);
    txtvalor2->setText(l->valor2);
    txtdia->setEditText(l->dia);
    txtmes->setEditText(l->mes);
    txtano->setEditText(l->ano);
    txtcodpg->setText(l->codcredorpg);
    if (l->forma == "Dinheiro" || l->forma == "Em Aguardo") mostrarCheque(false, true);
    else if (l->forma == kCheque) mostrarCheque(true, false);
}
void FrmPagar::sumiu(bool dizer, bool depois)
{
    // The form is left empty, as by Novo: nothing in the list is current until the user picks a row.
    limpar();
    txtvencimento->setFocus();
    if (depois) m_grade->requeryLater();
    else m_grade->requery();
    if (dizer) TrataErro(Error::goneFromList());
}

void FrmPagar::localizar()
{
    const auto de = dataDigitada(dtinicial, QStringLiteral("Digite a data inicial."));
    if (!de) return;
    const auto ate = dataDigitada(dtfinal, QStringLiteral("Digite a data final."));
    if (!ate) return;
    // After "Novo" the kind number is empty: the search is of this screen's kind. The receivables
    // search lists every kind.
    const auto id = numero(txttipoID->text());
    if (!m_config.pagar) m_grade->listarPeriodo(QVariant(), *de, *ate);
    else m_grade->listarPeriodo(id ? *id : (m_config.tipo == "Entrada" ? 1 : 0), *de, *ate);
    dtinicial->setMaskedText(ptbr::kEmptyDate);
    dtfinal->setMaskedText(ptbr::kEmptyDate);
    txtdescricao->setFocus();
}

} // namespace orv
