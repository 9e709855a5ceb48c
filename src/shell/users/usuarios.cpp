#include "shell/users/usuarios.h"
#include "platform/ui/prompter.h"
#include <QLineEdit>

namespace orv::users {

const char* const kUsuarioNaoEncontrado = "Usuário não encontrado!";

void aviso(const QString& text) { MsgBox(text, Buttons::Ok, Icon::Information, "Sistema"); }

bool confirma(const QString& text) { return MsgBox(text, Buttons::YesNo, Icon::None, "Sistema") == AnswerYes; }

bool senhasConferem(QLineEdit* senha, QLineEdit* confirmacao)
{
    if (senha->text() == confirmacao->text()) return true;
    aviso("Senha incorreta, por favor digite novamente!");
    senha->clear();
    confirmacao->clear();
    senha->setFocus();
    return false;
}

void conferirAoSair(QLineEdit* senha, QLineEdit* confirmacao)
{
    QObject::connect(confirmacao, &QLineEdit::editingFinished, confirmacao,
                     [senha, confirmacao] { senhasConferem(senha, confirmacao); });
}

} // namespace orv::users
