#pragma once
#include <QList>
#include <QString>

namespace orv {

// The kind of a legacy drive letter, numbered as the legacy drive-type call answered. There are
// no drive letters here: the setting `drives/<letter>` (removable, fixed, network, cdrom) says
// what a letter stands for; an unmapped letter has no root.
enum class TipoDrive { Desconhecido = 0, SemRaiz = 1, Removivel = 2, Fixo = 3, Rede = 4, CdRom = 5 };

TipoDrive tipoDrive(const QString& drive);

// A drive as the transfer screen lists it: its name in the list and the folder it stands for.
struct Unidade {
    QString nome;  // "c: [dados do Orvela]", "a: [removível]", "/media/ana/PENDRIVE [PENDRIVE]"
    QString pasta; // the folder it stands for
};

// The drives a user can pick a local folder from: the data folder (the legacy "c:"), each letter
// the [drives] settings give a kind (a folder of the data root, as every legacy drive path is),
// and the mounted file systems (a removable medium among them once it is mounted).
QList<Unidade> unidades();
// Why the drive cannot be read now (a medium not inserted or taken out); empty when it can.
QString erroDaUnidade(const Unidade& u);

} // namespace orv
