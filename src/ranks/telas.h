#pragma once
#include "platform/ui/screenregistry.h"
#include "ranks/postos.h"

namespace orv::ranks {

// Registers one screen of the class per rank, under the name the configuration table gives it
// (`&Posto::tela`, `&Posto::relatorio`, ...).
template <class Tela> bool registrarTelas(QString Posto::*nome)
{
    for (const Posto& p : postos()) ScreenRegistry::add(p.*nome, [&p] { return static_cast<QWidget*>(new Tela(p)); });
    return true;
}

} // namespace orv::ranks
