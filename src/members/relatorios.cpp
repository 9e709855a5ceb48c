/*
 * Runs a member report through the shared report runner inside Guarded, and runs nothing when no
 * formula is given.
 */
#include "members/relatorios.h"
#include "common/reportrun.h"
#include "common/trataerro.h"

namespace orv::members {

void executarRelatorio(const QString& arquivo, const std::optional<QString>& formula, const QString& titulo,
                       int destino)
{
    if (!formula) return;
    Guarded([&] { RunReport({arquivo, *formula, titulo, destino}); });
}

} // namespace orv::members
