#pragma once
#include <QString>

namespace orv {

// The kind of a legacy drive letter, numbered as the legacy drive-type call answered. There are
// no drive letters here: the setting `drives/<letter>` (removable, fixed, network, cdrom) says
// what a letter stands for; an unmapped letter has no root.
enum class TipoDrive { Desconhecido = 0, SemRaiz = 1, Removivel = 2, Fixo = 3, Rede = 4, CdRom = 5 };

TipoDrive tipoDrive(const QString& drive);

} // namespace orv
