#include "common/reportrun.h"
#include "platform/error.h"

namespace orv {
namespace {
ReportRunner* g_runner = nullptr;

// Until the report engine registers itself, a run says plainly that it cannot print.
class NoEngine : public ReportRunner {
public:
    void run(const ReportRun& r) override
    {
        throw Error(20500, "Relatório não disponível: " + r.reportFile);
    }
};
} // namespace

ReportRunner& ReportRunner::current()
{
    static NoEngine none;
    return g_runner ? *g_runner : none;
}

void ReportRunner::install(ReportRunner* r) { g_runner = r; }

} // namespace orv
