#pragma once
#include <QString>
#include <optional>

// The report runs of the member screens.
namespace orv::members {

// Runs the report file with the formula (QString() for every row); a failure goes to the error
// reporter. Without a formula (std::nullopt: a box that held no number) nothing runs.
void executarRelatorio(const QString& arquivo, const std::optional<QString>& formula, const QString& titulo,
                       int destino = 0);

} // namespace orv::members
