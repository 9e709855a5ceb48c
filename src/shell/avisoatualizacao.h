#pragma once
#include "platform/os/legacypaths.h"

namespace orv::shell {

// Shows the notice that a data file is being brought up to date ("Atualizando o arquivo de dados principal...
// Aguarde.", on the server the data in it), or takes it away: a small window in front of the others, painted
// before the long statements start, with the busy cursor. What the data layer calls around an upgrade.
void avisoDeAtualizacao(DataFile f, bool underway);

// How far the upgrade has gone: the notice's bar shows `feitos` of `total` steps and is drawn again.
void progressoDaAtualizacao(DataFile f, int feitos, int total);

// Where an upgrade writes what it left as stored for someone to mend: ATUALIZACAO.TXT in the data root.
QString arquivoDasNotas();

// The data layer calls them from now on: the notice, its progress, and the notes of an upgrade, written to
// ATUALIZACAO.TXT at once and counted, the user told once the notice goes.
void instalarAvisoDeAtualizacao();

} // namespace orv::shell
