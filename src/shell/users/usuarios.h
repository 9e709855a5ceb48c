#pragma once
#include <QString>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace orv::users {

// Every message of the user screens carries the information icon and the title "Sistema".
void aviso(const QString& text);
// Yes/No question without icon, title "Sistema"; true on Yes.
bool confirma(const QString& text);

// The password and its confirmation must be the same text (case counts); otherwise both boxes
// are emptied and the password box takes the focus. Also checked when the confirmation is left.
bool senhasConferem(QLineEdit* senha, QLineEdit* confirmacao);
void conferirAoSair(QLineEdit* senha, QLineEdit* confirmacao);

// A box that must not be left empty: otherwise the message, the focus there, and false.
bool exigir(QLineEdit* box, const QString& mensagem);
// A password to store: confirmed and not empty (an empty one would let anybody in).
bool senhaNova(QLineEdit* senha, QLineEdit* confirmacao, const QString& mensagemVazia);

// Controls of the user screens, named as the screens' code knows them.
QLineEdit* caixa(QWidget* tela, const char* nome, bool senha = false);
QPushButton* botao(QWidget* tela, QBoxLayout* layout, const char* nome, const QString& legenda);

extern const char* const kUsuarioNaoEncontrado;

} // namespace orv::users
