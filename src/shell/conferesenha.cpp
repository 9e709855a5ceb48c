/*
 * Checks one press of OK on a password window in a fixed order: attempt limit, user lookup, name,
 * then the login or the authorization password. Each failure shows its own message and returns no
 * row. Only an empty stored name and a wrong password add to the caller's counter; a failed
 * lookup, an unknown user and a name mismatch do not.
 */
#include "shell/conferesenha.h"
#include "platform/error.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include <QLineEdit>

namespace orv::shell {

std::optional<UserRow> conferirSenha(QLineEdit* nomeBox, QLineEdit* senhaBox, int& falhas, SenhaConferida qual)
{
    static const QString invalido = "Nome do usuário inválido, caso não saiba, contate o Administrador do Sistema";
    // The limit is tested before anything is read, so once three failures are counted the next
    // press ends the program whatever was typed.
    if (falhas >= 3) {
        MsgBox("Número máximo de tentativas Exedida!", Buttons::Ok, Icon::Information, "Login");
        // No answer could keep the program: the limit comes back at every press, and the screen that asked would
        // stay behind the lock.
        endProgramWithoutWayBack();
        return std::nullopt;
    }
    const QString nome = nomeBox->text().toUpper();
    std::optional<UserRow> row;
    try {
        row = findUser(nome);
    } catch (const Error& e) {
        // The legacy screens said nothing here; a missing users file deserves a word.
        MsgBox("Não foi possível abrir o arquivo de usuários.\n" + e.description(), Buttons::Ok, Icon::Critical,
               "Sistema");
        return std::nullopt;
    }
    if (!row) {
        MsgBox(invalido, Buttons::Ok, Icon::Information, "Sistema");
        return std::nullopt;
    }
    if (row->nomefunc.isEmpty()) {
        MsgBox(invalido, Buttons::Ok, Icon::Information, "Sistema");
        nomeBox->clear();
        senhaBox->clear();
        nomeBox->setFocus();
        ++falhas;
        return std::nullopt;
    }
    // The typed name was upper-cased, so a row whose stored name differs from that text is refused
    // here without counting a failure.
    if (nome != row->nomefunc) {
        MsgBox(invalido, Buttons::Ok, Icon::Information, "Sistema");
        return std::nullopt;
    }
    const bool certa =
        qual == SenhaConferida::Login ? passwordOk(*row, senhaBox->text()) : authPasswordOk(*row, senhaBox->text());
    if (!certa) {
        MsgBox("Nome do usuário ou senha incorreta, caso não saiba contate o Administrador do Sistema", Buttons::Ok,
               Icon::Information, "Sistema");
        senhaBox->setFocus();
        senhaBox->selectAll();
        ++falhas;
        return std::nullopt;
    }
    // Reached only after the right password; the typed text is passed on with whether it was the
    // authorization password that was checked.
    refreshPasswordHash(*row, senhaBox->text(), qual == SenhaConferida::Autorizacao);
    return row;
}

} // namespace orv::shell
