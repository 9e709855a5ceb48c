#pragma once
#include "platform/ui/registerform.h"
#include <QString>
#include <vector>

// The minister card: its field table and the texts and rules its register shares with the
// other person registers.
namespace orv::ministers {

// Field, box, mask, insert default, uses, caption, line, kind: in the order the screen lays the
// boxes out (line 19 is the frame "Subsídio"); the hidden code boxes last.
const std::vector<FieldSpec>& campos();

// An untouched postal-code box, as stored.
inline const QString kCepVazio = QStringLiteral("_____-___");

inline const QString kCodigoRecusado =
    QStringLiteral("Código já cadastrado ou em branco, por gentileza altere o Código escolhido e tente novamente "
                   "ou se preferir cancele a operação");
inline const QString kNomeRecusado =
    QStringLiteral("NOME já cadastrado ou em branco, por gentileza altere o NOME escolhido e tente novamente ou se "
                   "preferir cancele a operação");

// A record number as a register takes it: digits only, one to nine of them.
bool numeroValido(const QString& numero);

// The subsidy as its box shows it: an amount formatted "###,##0.00", anything else unchanged.
QString formatarSubsidio(const QString& texto);

} // namespace orv::ministers
