#pragma once
#include <QString>

class QLineEdit;

namespace orv::users {

// Every message of the user screens carries the information icon and the title "Sistema".
void aviso(const QString& text);
// Yes/No question without icon, title "Sistema"; true on Yes.
bool confirma(const QString& text);

// The password and its confirmation must be the same text (case counts); otherwise both boxes
// are emptied and the password box takes the focus. Also checked when the confirmation is left.
bool senhasConferem(QLineEdit* senha, QLineEdit* confirmacao);
void conferirAoSair(QLineEdit* senha, QLineEdit* confirmacao);

extern const char* const kUsuarioNaoEncontrado;

} // namespace orv::users
