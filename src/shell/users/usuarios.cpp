/*
 * Provides helpers shared by the user screens. Messages and Yes/No questions go through MsgBox
 * under the title "Sistema". The password-pair and empty-box checks report the problem and move
 * the focus. Line edits and buttons are built with the object names the screens look them up by.
 */
#include "shell/users/usuarios.h"
#include "platform/ui/prompter.h"
#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>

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
    // The confirmation box is the connection's context, so the check ends when that box is
    // destroyed.
    QObject::connect(confirmacao, &QLineEdit::editingFinished, confirmacao,
                     [senha, confirmacao] { senhasConferem(senha, confirmacao); });
}

bool exigir(QLineEdit* box, const QString& mensagem)
{
    if (!box->text().isEmpty()) return true;
    aviso(mensagem);
    box->setFocus();
    return false;
}

bool senhaNova(QLineEdit* senha, QLineEdit* confirmacao, const QString& mensagemVazia)
{
    // A mismatch is checked first, and only a matching pair is checked for being empty; && stops
    // at the first failure, so only one message appears.
    return senhasConferem(senha, confirmacao) && exigir(senha, mensagemVazia);
}

QLineEdit* caixa(QWidget* tela, const char* nome, bool senha)
{
    auto* e = new QLineEdit(tela);
    e->setObjectName(nome);
    if (senha) e->setEchoMode(QLineEdit::Password);
    return e;
}

QPushButton* botao(QWidget* tela, QBoxLayout* layout, const char* nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, tela);
    b->setObjectName(nome);
    layout->addWidget(b);
    return b;
}

} // namespace orv::users
