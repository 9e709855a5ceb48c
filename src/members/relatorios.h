#pragma once
#include <QString>

// The report runs of the member screens.
namespace orv::members {

// "{table.field}=" + the value: a number as it is, any other text quoted, so a typed value can
// never change the formula; the empty formula (every row) for an empty value.
QString formulaIgual(const QString& campo, const QString& valor);

// Runs the report file with the formula; a failure goes to the error reporter.
void executarRelatorio(const QString& arquivo, const QString& formula, const QString& titulo);

} // namespace orv::members
