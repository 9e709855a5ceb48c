/*
 * Produces reports from their definitions: loads and prepares the data, then opens a preview, or
 * paints page after page onto a printer or PDF target. The page loop reports rows done to the
 * current Progress, and a cancel from it aborts the target. shownRows and shownLines return as
 * text what the report would show, without any target. The Progress in use can be swapped with
 * install(), as RawOutput can.
 */
#include "platform/report/engine.h"
#include "platform/os/settings.h"
#include "platform/print/printtarget.h"
#include "platform/report/layout.h"
#include "platform/report/preview.h"
#include <QGuiApplication>
#include <QPointer>
#include <QProgressDialog>

namespace orv::report {
namespace {

// Not owned; install(nullptr) goes back to the window-based progress.
Progress* g_progress = nullptr;

// A progress window for long prints; none under the offscreen platform, where nobody sees it.
class WindowProgress : public Progress {
public:
    void start(const QString& title, qint64 rows) override
    {
        m_total = rows;
        // No dialog is made for fewer than 2000 rows, or when nothing is on screen, and advance()
        // then never cancels.
        if (rows < 2000 || QGuiApplication::platformName() == "offscreen") return;
        m_dialog = new QProgressDialog("Imprimindo " + title + "...", "Cancelar", 0, 1000);
        m_dialog->setWindowTitle("ORVELA");
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setMinimumDuration(500);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
    }
    bool advance(qint64 done) override
    {
        if (!m_dialog) return true;
        // The bar runs from 0 to 1000: 500 of 4000 rows gives 125, and done beyond the total is
        // held at 1000.
        m_dialog->setValue(m_total > 0 ? static_cast<int>(qMin<qint64>(1000, done * 1000 / m_total)) : 0);
        return !m_dialog->wasCanceled();
    }
    // QPointer is null if the dialog is already gone, so deleting through it is harmless.
    void finish() override { delete m_dialog.data(); }

private:
    QPointer<QProgressDialog> m_dialog;
    qint64 m_total = 0;
};

struct ProgressScope {
    Progress& p;
    // finish() runs from the destructor, so the dialog goes away even when painting throws or the
    // user cancels.
    ProgressScope(const QString& title, qint64 rows) : p(Progress::current()) { p.start(title, rows); }
    ~ProgressScope() { p.finish(); }
};

bool paintAll(const Prepared& report, PrintTarget& target, const QString& title)
{
    ProgressScope progress(title, report.count());
    const Layout layout(report, target.pageTwips(), Settings::instance().value("church_name"));
    Layout::State st;
    Rows rows(report);
    for (bool more = true; more;) {
        // A new page is started only before the second and later pages; the target already opens
        // on the first.
        if (st.page > 0) target.newPage();
        more = layout.paintPage(&target.painter(), rows, st);
        // Cancellation is checked once per page, using the index of the next row as the count of
        // rows done.
        if (!progress.p.advance(st.nextRow)) {
            target.abort();
            return false;
        }
    }
    target.finish();
    return true;
}

} // namespace

Progress& Progress::current()
{
    static WindowProgress real;
    return g_progress ? *g_progress : real;
}

void Progress::install(Progress* p) { g_progress = p; }

bool print(const Prepared& report, const QString& documentName)
{
    // The definition's name and orientation choose the printer target.
    auto target =
        PrintTarget::open(report.definition().name, report.definition().landscape, PrintTarget::Origin::Paper);
    if (!paintAll(report, *target, documentName)) return false;
    // Only a target that turned out to be a PDF reports where it was written.
    if (target->isPdf()) tellWrittenTo(target->path());
    return true;
}

bool writePdf(const Prepared& report, const QString& path, const QString& documentName)
{
    auto target = PrintTarget::pdf(path, documentName, report.definition().landscape);
    return paintAll(report, *target, documentName);
}

QList<QStringList> shownRows(const Prepared& report)
{
    QList<QStringList> out;
    const Definition& def = report.definition();
    QList<int> index;
    for (const Column& c : def.columns)
        for (int i = 0; i < report.fields().size(); ++i)
            if (report.fields()[i].compare(c.field, Qt::CaseInsensitive) == 0) {
                index << i;
                break;
            }
    Rows rows(report);
    while (rows.next()) {
        QStringList cells;
        for (int i = 0; i < def.columns.size(); ++i) cells << formatValue(rows.value(index[i]), def.columns[i].format);
        out << cells;
    }
    return out;
}

QStringList shownLines(const Prepared& report)
{
    // A4 portrait in twips is used for the page when printing lines as text.
    const Layout layout(report, QSizeF(11906, 16838), Settings::instance().value("church_name"));
    Rows rows(report);
    return layout.lines(rows);
}

void run(const Request& r)
{
    const Definition def = Definition::load(r.reportFile);
    Prepared report = Prepared::make(def, r.formula, r.dataFile);
    // Words given by the screen replace the wording taken from the formula only when they are not
    // blank.
    if (!r.selectionWords.trimmed().isEmpty()) report.setSelectionWords(r.selectionWords.trimmed());
    const QString title = r.windowTitle.trimmed().isEmpty() ? def.title : r.windowTitle;
    if (r.destination == 1) {
        print(report, title);
        return;
    }
    (new Preview(report, title))->open();
}

} // namespace orv::report
