#pragma once
#include <QString>

// The titles the program's messages carry, written once.
namespace orv::titulo {

inline const QString kVoved = QStringLiteral("VovedOzarev");
inline const QString kOrvela = QStringLiteral("Orvela");
inline const QString kORVELA = QStringLiteral("ORVELA");
inline const QString kSistema = QStringLiteral("Sistema");

} // namespace orv::titulo
