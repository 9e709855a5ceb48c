#pragma once
#include <QString>

namespace orv::ministers {

// Whether the current user has the right (a field of func), read afresh. Refused as the main
// window refuses its entries: the refusal, or why the right could not be read (users file
// unreadable, user without a row), is shown here with the title "VovedOzarev".
bool direitoConcedido(const QString& direito);

// Whether the current user may open the ministers' register (right pastores, read afresh).
// Every opener of the register asks this first.
bool podeAbrirCadastro();

// The same test for another register's right (the rank registers' presbiteros, evangelista, ...).
bool podeAbrir(const QString& direito);

} // namespace orv::ministers
