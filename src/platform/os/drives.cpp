/*
 * Builds the list of local places the transfer screen offers. tipoDrive reads a letter's kind from
 * the `drives/<letter>` setting. unidades combines the data folder, each configured letter mapped
 * through mapLegacyPath, and the mounted volumes. erroDaUnidade checks that a chosen entry can
 * still be read. Settings are read on every call, so a changed setting shows up in the next list.
 */
#include "platform/os/drives.h"
#include "platform/os/legacypaths.h"
#include "platform/os/settings.h"
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

namespace orv {

TipoDrive tipoDrive(const QString& drive)
{
    // Only the first character counts, so " a:\\x" and "A" both read the setting drives/a.
    const QString letra = drive.trimmed().left(1).toLower();
    if (letra.isEmpty() || !letra[0].isLetter()) return TipoDrive::SemRaiz;
    const QString tipo = Settings::instance().value("drives/" + letra).trimmed().toLower();
    // A missing or blank setting means the letter is not mapped, the same as a character that is
    // not a letter.
    if (tipo.isEmpty()) return TipoDrive::SemRaiz;
    if (tipo == "removable") return TipoDrive::Removivel;
    if (tipo == "fixed") return TipoDrive::Fixo;
    if (tipo == "network") return TipoDrive::Rede;
    if (tipo == "cdrom") return TipoDrive::CdRom;
    // Any other text, such as "ram", gives Desconhecido, which unidades leaves out like SemRaiz.
    return TipoDrive::Desconhecido;
}

QList<Unidade> unidades()
{
    // The data folder always comes first and is named c:, whatever the setting for c says.
    QList<Unidade> lista{{QStringLiteral("c: [dados do Orvela]"), mapLegacyPath("c:\\orvela\\")}};
    for (char l = 'a'; l <= 'z'; ++l) {
        const QString letra(QChar::fromLatin1(l));
        QString tipo;
        switch (tipoDrive(letra)) {
        case TipoDrive::Removivel: tipo = QStringLiteral("removível"); break;
        case TipoDrive::Fixo: tipo = QStringLiteral("fixo"); break;
        case TipoDrive::Rede: tipo = QStringLiteral("rede"); break;
        case TipoDrive::CdRom: tipo = QStringLiteral("CD-ROM"); break;
        default: continue;
        }
        // A configured c is skipped because the first entry already stands for c.
        if (letra == "c") continue;
        lista.push_back({letra + ": [" + tipo + "]", mapLegacyPath(letra + ":\\")});
    }
    QSet<QString> vistas;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString raiz = v.rootPath();
        // The system's own mounts (and files mounted alone) are no place for the user's files.
        if (!v.isValid() || !v.isReady() || !QFileInfo(raiz).isDir() || vistas.contains(raiz)) continue;
        // Everything under /run is skipped except /run/media, where removable media are mounted.
        if (raiz.startsWith("/run/") && !raiz.startsWith("/run/media/")) continue;
        if (raiz.startsWith("/boot") || raiz.startsWith("/snap/")) continue;
        vistas.insert(raiz);
        // The label is added only when it differs from the path: root /media/x with label PENDRIVE
        // becomes "/media/x [PENDRIVE]".
        const QString nome =
            v.displayName() == raiz || v.displayName().isEmpty() ? raiz : raiz + " [" + v.displayName() + "]";
        lista.push_back({nome, raiz});
    }
    return lista;
}

QString erroDaUnidade(const Unidade& u)
{
    const QFileInfo f(u.pasta);
    // A folder that is gone or cannot be read, such as the mount point of a removed medium, gives
    // the message instead of an empty string.
    if (f.isDir() && f.isReadable() && QDir(u.pasta).isReadable()) return {};
    return "Dispositivo não disponível: " + u.nome;
}

} // namespace orv
