#pragma once
#include <QChar>

class QLineEdit;

namespace orv::autorizacao {

// A password box that shows the given character for each typed one, as the legacy boxes did.
void mascararSenha(QLineEdit* box, QChar mascara);

} // namespace orv::autorizacao
