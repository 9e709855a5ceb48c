#pragma once
#include <QString>

class QWidget;
class QImage;

namespace orv {

// Proves that the main data file opens; the opening error goes to the caller.
void AbreConexao();
// Whether a row exists with the given whole number in one of the table/field pairs the
// system asks about; anything else is refused with an error rather than run.
bool ExisteRegistro(const QString& tabela, const QString& campo, const QString& valor);
// Keyboard rule of the Bible-school screens: Esc closes the active screen, Enter moves on.
// Returns whether the key was taken.
bool VerificaTecla(int key);
// Background of 176 vertical bands from black to dark cyan, kept on resize (also on the contents
// of the window when they scroll); its captions read white or black, as the bands behind them ask.
void PintaFundo(QWidget* screen);
// The bands for a given size (the screen's background).
QImage PintaFundoImagem(int width, int height);

// A change is of the row the screen shows: while its key box reads `atual` and not the shown row's key
// (`mostrada`, empty when no row is shown), the message (its %1 the shown key) is said with the focus on
// the key box, and false; another row would take the boxes.
bool chaveMantida(const QString& mostrada, const QString& atual, QWidget* caixa, const QString& mensagem);
// The message for a record number.
inline const QString kNumeroDaFichaNaoSeAltera =
    QStringLiteral("O número da ficha não se altera: a alteração é da ficha mostrada (%1). Volte o número a %1, ou "
                   "escolha na lista a ficha que quer alterar.");

// The current user (UsuarioLogado): the name as the users file holds it, and its code.
QString UsuarioAtual();
QString CodUsuarioAtual();

} // namespace orv
