#include "members/relatorios.h"
#include "common/reportrun.h"
#include "common/trataerro.h"
#include <QRegularExpression>

namespace orv::members {

QString formulaIgual(const QString& campo, const QString& valor)
{
    const QString v = valor.trimmed();
    if (v.isEmpty()) return {};
    static const QRegularExpression numero(QStringLiteral("^[0-9]+$"));
    if (numero.match(v).hasMatch()) return campo + "=" + v;
    return campo + "=\"" + QString(v).replace("\"", "\"\"") + "\"";
}

void executarRelatorio(const QString& arquivo, const QString& formula, const QString& titulo)
{
    Guarded([&] { RunReport({arquivo, formula, titulo}); });
}

} // namespace orv::members
