#pragma once
// What the parts of the payables screen share among themselves (frmpagar.cpp and the files beside it that hold its
// lists and its writes); nothing else includes it.
#include "accounts/pagar.h"
#include "platform/os/ptbr.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screen.h"
#include "platform/ui/typedboxes.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace orv::telapagar {

inline const QString kCheque = QStringLiteral("Cheque");
inline const QString kAdvertencia = QStringLiteral("Advertência");
// What closes the line of the cheque's words.
inline const QString kPreenchimento = QStringLiteral(" XXXXXXXXXXXXXXXXXXXXXXXX");

// The payables grid's columns, in order.
const QList<accounts::GradePagar::Coluna>& colunasDaGrade();

// The date a box holds. Without one: the message for an empty box, or "Digite uma data válida." for
// a date typed wrong ("31/02/2026"), with the focus to go back to the box.
inline std::optional<BoxRefusal> recusaDeData(MaskedBox* caixa, const QString& seVazia, QDate& data)
{
    data = ptbr::parseDate(caixa->maskedText());
    if (data.isValid()) return std::nullopt;
    return BoxRefusal{caixa, caixa->isEmpty() ? seVazia : kValidDate, Icon::Warning, kAdvertencia};
}

inline std::optional<qint64> numero(const QString& t)
{
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok);
    if (ok) return n;
    return std::nullopt;
}

} // namespace orv::telapagar
