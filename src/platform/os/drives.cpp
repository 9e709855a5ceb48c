#include "platform/os/drives.h"
#include "platform/os/settings.h"

namespace orv {

TipoDrive tipoDrive(const QString& drive)
{
    const QString letra = drive.trimmed().left(1).toLower();
    if (letra.isEmpty() || !letra[0].isLetter()) return TipoDrive::SemRaiz;
    const QString tipo = Settings::instance().value("drives/" + letra).trimmed().toLower();
    if (tipo.isEmpty()) return TipoDrive::SemRaiz;
    if (tipo == "removable") return TipoDrive::Removivel;
    if (tipo == "fixed") return TipoDrive::Fixo;
    if (tipo == "network") return TipoDrive::Rede;
    if (tipo == "cdrom") return TipoDrive::CdRom;
    return TipoDrive::Desconhecido;
}

} // namespace orv
