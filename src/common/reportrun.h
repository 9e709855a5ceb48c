#pragma once
#include <QString>
#include <vector>

namespace orv {

// What a screen gives a report control: the report file (a legacy name such as
// "C:\orvelarel\Relcongregacao.rpt"), the selection formula (empty selects every row),
// a window title, the destination (0 preview, 1 printer) and the data file.
struct ReportRun {
    QString reportFile;
    QString selectionFormula;
    QString windowTitle;
    int destination = 0;
    QString dataFile;
};

// Runs report runs; the real one is the report engine, the test double records them.
class ReportRunner {
public:
    virtual ~ReportRunner() = default;
    virtual void run(const ReportRun& r) = 0;
    static ReportRunner& current();
    static void install(ReportRunner* r); // nullptr restores the engine
};

// Runs the report; failures reach the caller as orv::Error.
inline void RunReport(const ReportRun& r) { ReportRunner::current().run(r); }

// Test double: keeps every run.
class RecordingReportRunner : public ReportRunner {
public:
    std::vector<ReportRun> runs;
    void run(const ReportRun& r) override { runs.push_back(r); }
};

} // namespace orv
