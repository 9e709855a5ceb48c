#pragma once
#include "platform/error.h"
#include "platform/report/layout.h"
#include <functional>
#include <memory>
#include <QImage>
#include <QWidget>
#include <vector>

class QLabel;
class QScrollArea;

namespace orv::report {

// The preview window of a report run: one page at a time, laid out when first shown, with
// printing and saving as PDF. Only the pages looked at are read, so the first page of a long
// report shows at once; the rows are read forward once, so turning a page reads only its rows.
class Preview : public QWidget {
    Q_OBJECT
public:
    Preview(const Prepared& report, const QString& title, QWidget* parent = nullptr);

    // Shows the window maximised to the available area, taking input even over a modal window.
    void open();

    int currentPage() const { return m_current; }
    // The number of pages, once the last one has been reached; 0 before.
    int pageCount() const { return m_endKnown ? static_cast<int>(m_starts.size()) : 0; }
    // Page n (from 1) as an image at the given resolution; a null image past the last page.
    QImage renderPage(int n, double dpi);

public slots:
    void showPage(int n);
    void firstPage() { showPage(1); }
    void previousPage() { showPage(m_current - 1); }
    void nextPage() { showPage(m_current + 1); }
    void lastPage();
    void printReport();
    void savePdf();
    void zoomIn();
    void zoomOut();

private:
    bool reach(int n);
    void refresh();

    Prepared m_report;
    QString m_title;
    Layout m_layout;
    std::unique_ptr<RowWindow> m_rows;
    std::vector<Layout::State> m_starts; // where each page laid out so far starts
    bool m_endKnown = false;
    int m_current = 0;
    double m_zoom = 1.0;
    QLabel* m_pageLabel;
    QLabel* m_image;
    QScrollArea* m_scroll;
};

// How the preview reports a failed action; the shell routes it to its error reporter.
void setErrorReporter(std::function<void(const Error&)> reporter);
void reportError(const Error& e);

} // namespace orv::report
