#pragma once
#include <QChar>

class QLineEdit;

namespace orv::autorizacao {

// A password box that shows the given character (X, #) for each typed one.
void mascararSenha(QLineEdit* box, QChar mascara);

} // namespace orv::autorizacao
