#include "common/reportrun.h"
#include "common/trataerro.h"
#include "platform/report/engine.h"
#include "platform/report/preview.h"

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
        report::run({r.reportFile, r.selectionFormula, r.windowTitle, r.destination, r.dataFile});
    }
};
} // namespace

ReportRunner& ReportRunner::current()
{
    static Engine engine;
    return g_runner ? *g_runner : engine;
}

void ReportRunner::install(ReportRunner* r) { g_runner = r; }

} // namespace orv
