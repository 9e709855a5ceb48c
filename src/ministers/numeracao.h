#pragma once

#include <QStringList>

class QWidget;

namespace orv {
class RegisterForm;
class RegisterScreen;
class SortedCombo;
} // namespace orv

// The number rules of the person registers' "Salvar" (ministers and ranks).
namespace orv::ministers {

// An empty number box: a screen with nothing typed (a rank word aside) closes; a card on it gets the refusal for a
// number already held or blank and stays as it is. True when the number is empty (the save stops).
bool numeroVazio(QWidget* tela, const RegisterForm& form, SortedCombo* txtficha);

// After Yes: the number must be one to nine digits held by no card of the register (Sistema);
// otherwise the refusal, the number box emptied and focused, the other boxes as they were, and false.
bool numeroLivre(RegisterForm& form, SortedCombo* txtficha);

// A card is saved only under a chosen congregation (its city filled): otherwise the IGREJA warning,
// the focus on the congregation list, and false.
bool congregacaoEscolhida(const RegisterForm& form, QWidget* txtigreja);

// "Novo"'s number: the largest Sistema of the register plus one, into the number box.
void proporNumero(const RegisterForm& form, SortedCombo* txtficha);

// The insert of a numbered card: an empty number as numeroVazio says, the question "Confirma
// Inclusão dos dados da Ficha N ?", then (with a congregation list) the congregation and the number
// checks; a refused row gets `recusa`, with `caixaRecusa` emptied. True when the card was stored.
bool incluirCartao(RegisterScreen* tela, SortedCombo* txtficha, QWidget* txtigreja, const QString& recusa,
                   const QString& caixaRecusa);

// "Alterar" of the card numbered `numero`, after "Confirma a Alteração da Ficha  -  N  ?". True when stored.
bool alterarCartao(RegisterForm& form, const QString& numero);

// "Excluir" of the card numbered `numero`, after "Confirma a Exclusão do Registro !!!"; `naoCadastrado` when
// there is none. True when deleted.
bool excluirCartao(RegisterForm& form, const QString& numero,
                   const QString& naoCadastrado = QStringLiteral("OBREIRO NÃO CADASTRADO"));

// Empties the boxes, the ones in `mantidos` keeping what they held.
void limparMantendo(RegisterForm& form, const QStringList& mantidos);

// Shows the modal `dialogo`, which reads its caller from the property "opener".
void abrirPara(QWidget* opener, const QString& dialogo);

// After a pastor's or evangelist's card changed (with the convention register installed): the offer to
// update the convention's card of the same number.
void oferecerConvencao(RegisterScreen* tela, const QString& cargo, const QString& numero);

} // namespace orv::ministers
