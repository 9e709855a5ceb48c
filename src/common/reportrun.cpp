#include "common/reportrun.h"
#include "common/trataerro.h"
#include "platform/report/engine.h"
#include "platform/report/preview.h"
#include "platform/ui/prompter.h"
#include <QRegularExpression>

namespace orv {
namespace {
ReportRunner* g_runner = nullptr;

// The report engine: the preview window, or the printer for destination 1. A failure of an
// action taken later in the preview window goes to the error reporter.
class Engine : public ReportRunner {
public:
    Engine()
    {
        report::setErrorReporter([](const Error& e) { TrataErro(e); });
    }
    void run(const ReportRun& r) override
    {
        report::run({r.reportFile, r.selectionFormula, r.windowTitle, r.destination, r.dataFile, r.selectionWords});
    }
};
} // namespace

std::optional<QString> comparacaoNumero(const QString& campo, const QString& valor)
{
    static const QRegularExpression inteiro(QStringLiteral("^-?[0-9]+$"));
    const QString v = valor.trimmed();
    if (!inteiro.match(v).hasMatch()) return std::nullopt;
    return campo + "=" + v;
}

std::optional<QString> formulaDoCodigo(const QString& campo, const QString& valor)
{
    if (valor.trimmed().isEmpty()) return QString();
    const auto f = comparacaoNumero(campo, valor);
    if (!f) MsgBox("\"" + valor.trimmed() + "\" não é um número válido.", Buttons::Ok, Icon::Warning, "Advertência");
    return f;
}

ReportRunner& ReportRunner::current()
{
    static Engine engine;
    return g_runner ? *g_runner : engine;
}

void ReportRunner::install(ReportRunner* r) { g_runner = r; }

} // namespace orv
