#pragma once
#include <QString>
#include <QVariant>
#include <optional>

// What the ministers' tithe screens read besides their own tables: the code of a status or report
// group, a minister's card of one year, and the sector a typed text names.
namespace orv::income {

// The code (CODTEXTO) of the look-up row (statusOBR, RELATORIO) whose Descricao is the text: the
// row with exactly that text first, then the first equal one ignoring case and accents.
std::optional<QString> codigoDaDescricao(const QString& tabela, const QString& descricao);

// The rowid of the minister's card of that number and year.
std::optional<QVariant> cartaoDoAno(const QString& ficha, const QString& ano);

// The code (codset) of the first sector, in name order, whose name contains the text; "%" and
// "_" match themselves.
std::optional<QString> setorContendo(const QString& texto);

} // namespace orv::income
