#pragma once
#include "platform/ui/registerform.h"
#include <QDateTime>
#include <QString>
#include <vector>

// Table membros as the member screens write and show it.
namespace orv::members {

inline const QString kUsuarioLocal = QStringLiteral("Usuário Local: ");
inline const QString kRegistroMembro = QStringLiteral("MEMBRO");

// Field, box, mask, insert default, uses; in the order the insert writes the fields.
// The number box gives Ficha, Sistema and nr_Ficha; a change writes neither Ficha nor Sistema.
const std::vector<FieldSpec>& campos();

// The birth date read day/month/year and written month first ("25/12/1970" -> "12/25/1970");
// any text that is not a date is kept as it is.
QString niver(const QString& nascido);

// Fields that no box holds, written by every save: niver, the user stamp and the constants.
FieldValues camposCalculados(const QString& nascido, const QString& usuario, const QDateTime& quando);

// How datausuario is stored and shown.
QString datausuarioIso(const QDateTime& quando);

} // namespace orv::members
