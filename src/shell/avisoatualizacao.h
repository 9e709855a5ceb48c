#pragma once
#include "platform/os/legacypaths.h"

namespace orv::shell {

// Shows the notice that a data file is being brought up to date ("Atualizando o arquivo de dados principal...
// Aguarde.", on the server the data in it), or takes it away: a small window in front of the others, painted
// before the long statements start, with the busy cursor. What the data layer calls around an upgrade.
void avisoDeAtualizacao(DataFile f, bool underway);

// The data layer calls it from now on, and writes to the error log what an upgrade left for someone to mend.
void instalarAvisoDeAtualizacao();

} // namespace orv::shell
