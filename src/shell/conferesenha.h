#pragma once
#include "shell/usersfile.h"
#include <optional>

class QLineEdit;

namespace orv::shell {

enum class SenhaConferida { Login, Autorizacao };

// One press of OK on a password window (the login and the authorization dialogs): the attempt
// limit, the user's row, the name and the password, each with its message. A failure counted
// adds one to `falhas`; the fourth press after three failures ends the program with no way back. Returns the
// user's row when name and password are right.
std::optional<UserRow> conferirSenha(QLineEdit* nome, QLineEdit* senha, int& falhas, SenhaConferida qual);

} // namespace orv::shell
