#pragma once

class QWidget;

namespace orv {
class RegisterForm;
class SortedCombo;
} // namespace orv

// The number rules of the person registers' "Salvar" (ministers and ranks).
namespace orv::ministers {

// An empty number box: a screen with nothing typed closes; a card on it gets the refusal for a
// number already held or blank and stays as it is. True when the number is empty (the save stops).
bool numeroVazio(QWidget* tela, const RegisterForm& form, SortedCombo* txtficha);

// After Yes: the insert defaults go into the empty boxes, then the number must be one to nine
// digits held by no card of the register (Sistema); otherwise the refusal, the number box emptied
// and focused, and false.
bool numeroLivre(RegisterForm& form, SortedCombo* txtficha);

} // namespace orv::ministers
