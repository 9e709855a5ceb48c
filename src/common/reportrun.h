#pragma once
#include <QString>
#include <optional>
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
    // What the formula selects, in the screen's own words for the report's heading; empty: worded
    // from the formula when every field it compares is one the report shows, else left out.
    QString selectionWords = {};
};

// A comparison of a selection formula with a value the user typed or chose, the value only ever
// a literal of the formula language, so that no text can change what the formula selects.
// A number field takes a whole number ("12", "0102", "-3"; blanks around it ignored): any other
// text gives no comparison, and the screen says so in its own words or prints nothing.
//   comparacaoNumero("{torvesan.regnum}", "7") == "{torvesan.regnum}=7"
//   comparacaoNumero("{torvesan.regnum}", "1 or {torvesan.regnum}>0") == std::nullopt
std::optional<QString> comparacaoNumero(const QString& campo, const QString& valor);
// The formula of a report of the record or code a box holds: the empty formula (every row) for
// an empty box, the comparison for a number; for any other text the user is told that it is no
// number ("Advertência") and there is no formula: nothing is printed.
std::optional<QString> formulaDoCodigo(const QString& campo, const QString& valor);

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
