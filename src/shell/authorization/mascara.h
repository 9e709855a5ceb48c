#pragma once
#include <QChar>
#include <QString>

class QLineEdit;

namespace orv::autorizacao {

// A password box that shows the given character for each typed one, as the legacy boxes did.
void mascararSenha(QLineEdit* box, QChar mascara);
// Panel 6 of the main window's status bar, when the main window is loaded.
void escreverPainelUsuario(const QString& nome);

} // namespace orv::autorizacao
