/*
 * Message-box titles shared by the program's screens, each an inline QString constant in this
 * header, so every file that includes it uses the same object.
 */
#pragma once
#include <QString>

// The titles the program's messages carry, written once.
namespace orv::titulo {

inline const QString kVoved = QStringLiteral("VovedOzarev");
inline const QString kOrvela = QStringLiteral("Orvela");
// Titles that differ only in case are separate constants; pick the casing the message shows.
inline const QString kORVELA = QStringLiteral("ORVELA");
inline const QString kSistema = QStringLiteral("Sistema");
inline const QString kMensagemAoUsuario = QStringLiteral("Mensagem ao usuário");
inline const QString kAdvertencia = QStringLiteral("Advertência");
inline const QString kVOVED = QStringLiteral("VOVEDOZAREV");
inline const QString kNuvra = QStringLiteral("Nuvra");

} // namespace orv::titulo
