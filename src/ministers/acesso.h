#pragma once
#include <QString>

namespace orv::ministers {

// Whether the current user may open the ministers' register (right pastores, read afresh).
// A refusal is shown as the main window shows it; a right that cannot be read goes to the error
// reporter. Every opener of the register asks this first.
bool podeAbrirCadastro();

// The same test for another register's right (the rank registers' presbiteros, evangelista, ...).
bool podeAbrir(const QString& direito);

} // namespace orv::ministers
