#pragma once
#include "platform/report/source.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace orv::report {

// A report run as a screen asks for it.
struct Request {
    QString reportFile;     // legacy name, "C:\orvelarel\Relmembroscong.rpt"
    QString formula;        // empty: every row
    QString windowTitle;    // the preview's caption; the definition's title when empty
    int destination = 0;    // 1 the printer; anything else the preview window
    QString dataFile;       // legacy data file; empty for the definition's
    QString selectionWords; // the selection in the screen's words; empty: worded from the formula
};

// Runs a report: a preview window (which the run does not wait for) or straight to the
// printer (to a PDF in the output folder when printing goes to PDF). Failures are orv::Error.
void run(const Request& r);

// The whole report to the printer (or its PDF); false when the user cancelled.
bool print(const Prepared& report, const QString& documentName);
// The whole report to a PDF file; false when the user cancelled (no file is left then).
bool writePdf(const Prepared& report, const QString& path, const QString& documentName);
// The rows a report shows, each as its columns' texts.
QList<QStringList> shownRows(const Prepared& report);
// Every line a report prints, group headings and totals included (see Layout::lines).
QStringList shownLines(const Prepared& report);

// Progress of a long print, with a way to cancel it.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void start(const QString& title, qint64 rows) = 0;
    // Rows done so far; false when the user asked to stop.
    virtual bool advance(qint64 done) = 0;
    virtual void finish() = 0;
    static Progress& current();
    static void install(Progress* p); // nullptr restores the progress window
};

} // namespace orv::report
