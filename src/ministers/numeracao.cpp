/*
 * Provides helpers shared by the ministers' screens for the card number and the row actions. These
 * include checks on the number box, the next number, insert, change and delete through
 * RegisterForm with the question under titulo::kVoved, clearing while keeping some boxes, and
 * opening a modal dialog that knows its opener. The insert checks run inside insertRow's check, so
 * they run after the question is set up and before the row is written.
 */
#include "ministers/numeracao.h"
#include "common/titulos.h"
#include "ministers/obreiros.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/registerform.h"
#include "platform/ui/registerscreen.h"
#include "platform/ui/screenregistry.h"
#include "common/shared.h"

namespace orv::ministers {

namespace {
// The refusal; the number box emptied when asked, then focused.
void recusar(SortedCombo* txtficha, bool esvaziar)
{
    // The refusal always shows kCodigoRecusado, and the focus returns to the number box so it can
    // be corrected.
    MsgBox(kCodigoRecusado, Buttons::Ok, Icon::Information, titulo::kVoved);
    if (esvaziar) txtficha->setEditText(QString());
    txtficha->setFocus();
}
} // namespace

bool numeroVazio(QWidget* tela, const RegisterForm& form, SortedCombo* txtficha)
{
    // Returns true when the number is empty, which tells the caller to stop.
    if (!txtficha->currentText().isEmpty()) return false;
    // Only an empty screen closes (a rank word alone is no card); a typed card is kept.
    if (form.isClearedExcept({"TXTREGISTRO", "TXTREGNUM"})) tela->close();
    else recusar(txtficha, false);
    return true;
}

bool numeroLivre(RegisterForm& form, SortedCombo* txtficha)
{
    const QString n = txtficha->currentText();
    // A valid number is refused when a row already has it as its "Sistema" value; for example "12"
    // is refused when Sistema 12 exists. An invalid number never reaches toLongLong. The refusal
    // empties the box.
    if (numeroValido(n) && !form.firstWhere("Sistema", n.toLongLong())) return true;
    recusar(txtficha, true);
    return false;
}

bool congregacaoEscolhida(const RegisterForm& form, QWidget* txtigreja)
{
    // The congregation counts as chosen when its city box was filled, which a congregation pick
    // does.
    if (!form.text("txtcidadecong").isEmpty()) return true;
    MsgBox(" O Campo IGREJA NÃO pode estar em BRANCO. Você deve SELECIONAR uma Congregação! ", Buttons::Ok, Icon::None,
           QString());
    txtigreja->setFocus();
    return false;
}

void proporNumero(const RegisterForm& form, SortedCombo* txtficha)
{
    AbreConexao();
    // The connection is opened first because nextNumber reads the table.
    txtficha->setEditText(QString::number(form.nextNumber("Sistema")));
}

bool incluirCartao(RegisterScreen* tela, SortedCombo* txtficha, QWidget* txtigreja, const QString& recusa,
                   const QString& caixaRecusa)
{
    RegisterForm& form = tela->form();
    // An empty number ends the insert before any question is asked.
    if (numeroVazio(tela, form, txtficha)) return false;
    const QString n = txtficha->currentText();
    return form.insertRow({
               .question = "Confirma Inclusão dos dados da Ficha " + n.toUpper() + " ?",
               .title = titulo::kVoved,
               .refused = recusa,
               .refusedBox = caixaRecusa,
               .check =
                   [&] { return (!txtigreja || congregacaoEscolhida(form, txtigreja)) && numeroLivre(form, txtficha); },
           }) == Outcome::Done;
}

bool alterarCartao(RegisterForm& form, const QString& numero)
{
    // The row is found by "Ficha". The not-found text comes from noCardToChange for this number.
    return form.changeRow("Ficha", numero,
                          {.question = "Confirma a Alteração da Ficha  -  " + numero + "  ?",
                           .title = titulo::kVoved,
                           .notFound = RegisterScreen::noCardToChange(form, numero)}) == Outcome::Done;
}

bool excluirCartao(RegisterForm& form, const QString& numero, const QString& naoCadastrado)
{
    return form.deleteRow("Ficha", numero,
                          {.question = "Confirma a Exclusão do Registro !!!",
                           .title = titulo::kVoved,
                           .notFound = naoCadastrado}) == Outcome::Done;
}

void limparMantendo(RegisterForm& form, const QStringList& mantidos)
{
    QStringList textos;
    // The kept texts are read before the clear and written back in the same order. For example,
    // TXTREGNUM survives a delete.
    for (const QString& b : mantidos) textos << form.text(b);
    form.clear();
    for (qsizetype i = 0; i < mantidos.size(); ++i) form.setText(mantidos[i], textos[i]);
}

void abrirPara(QWidget* opener, const QString& dialogo)
{
    // The opener property is set only if the registry already has the dialog. The dialog is shown
    // modally either way.
    if (QWidget* d = ScreenRegistry::instance().screen(dialogo))
        d->setProperty("opener", QVariant::fromValue<QWidget*>(opener));
    ScreenRegistry::instance().show(dialogo, ShowMode::Modal);
}

void oferecerConvencao(RegisterScreen* tela, const QString& cargo, const QString& numero)
{
    // Only the exact upper-case ranks PASTOR and EVANGELISTA qualify, and only when the registry
    // has "frmloctorvesan".
    if ((cargo != "PASTOR" && cargo != "EVANGELISTA") || !ScreenRegistry::instance().has("frmloctorvesan")) return;
    // The number must name an existing row before the offer is made.
    if (!tela->form().rowNamed("Ficha", numero)) return;
    if (MsgBox("Deseja Atualizar Dados da Ficha  -  " + numero + "  da TORVESAN ?", Buttons::YesNo, Icon::Question,
               titulo::kVoved) != AnswerYes)
        return;
    // The dialog reads the minister's name from this screen.
    abrirPara(tela, "frmloginexportarevangelistatorvesan");
}

} // namespace orv::ministers
