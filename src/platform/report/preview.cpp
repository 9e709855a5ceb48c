/*
 * The preview window shows a prepared report one page at a time. reach lays pages out without
 * painting and records in m_starts the layout state each page starts from. renderPage paints one
 * page from its recorded state onto an image scaled from twips to a resolution. showPage puts that
 * image in the scroll area, and refresh gives a page total only once the end is known. Failures
 * arrive as Error, which the slots catch and pass to reportError.
 */
#include "platform/report/preview.h"
#include "platform/error.h"
#include "platform/os/legacypaths.h"
#include "platform/os/settings.h"
#include "platform/report/engine.h"
#include "platform/print/printtarget.h"
#include "platform/ui/placement.h"
#include "platform/ui/prompter.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>
#include <limits>

namespace orv::report {
namespace {

std::function<void(const Error&)>& reporter()
{
    // A function-local static, so the reporter exists before its first use; it stays empty until
    // setErrorReporter sets it.
    static std::function<void(const Error&)> r;
    return r;
}

QSizeF pageOf(const Definition& def)
{
    // 1440 twips make an inch, so these are A4's sides; landscape swaps them.
    const QSizeF a4(11906, 16838); // twips
    return def.landscape ? a4.transposed() : a4;
}

constexpr double kScreenDpi = 96;

} // namespace

void setErrorReporter(std::function<void(const Error&)> r) { reporter() = std::move(r); }

void reportError(const Error& e)
{
    // With no reporter set, the error is shown in a message box as "number-description".
    if (reporter()) reporter()(e);
    else MsgBox(QString::number(e.number()) + "-" + e.description());
}

Preview::Preview(const Prepared& report, const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window), m_report(report), m_title(title),
      m_layout(m_report, pageOf(m_report.definition()), Settings::instance().value("church_name")),
      m_rows(std::make_unique<RowWindow>(m_report))
{
    setObjectName("visualizacao");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    auto* bar = new QToolBar(this);
    auto act = [&](const QString& text, void (Preview::*slot)()) {
        connect(bar->addAction(text), &QAction::triggered, this, slot);
    };
    act("Primeira", &Preview::firstPage);
    act("Anterior", &Preview::previousPage);
    act("Próxima", &Preview::nextPage);
    act("Última", &Preview::lastPage);
    bar->addSeparator();
    act("Aumentar", &Preview::zoomIn);
    act("Diminuir", &Preview::zoomOut);
    bar->addSeparator();
    act("Imprimir", &Preview::printReport);
    act("Salvar PDF", &Preview::savePdf);
    bar->addSeparator();
    connect(bar->addAction("Fechar"), &QAction::triggered, this, &QWidget::close);
    m_pageLabel = new QLabel(this);
    bar->addSeparator();
    bar->addWidget(m_pageLabel);

    m_image = new QLabel;
    m_image->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_image);
    m_scroll->setWidgetResizable(true);
    m_scroll->setBackgroundRole(QPalette::Dark);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    box->addWidget(m_scroll);

    // Page 1 starts from a default state. m_current is still 0 here, so showPage skips its own
    // reach check and renders at once.
    m_starts.push_back(Layout::State());
    showPage(1);
}

void Preview::open()
{
    // Opened over a modal window, the preview would be blocked by it: it becomes the modal
    // window on top instead, so that it takes input and its opener waits until it closes.
    if (QApplication::activeModalWidget()) setWindowModality(Qt::ApplicationModal);
    placeMaximised(this);
    show();
    raise();
    activateWindow();
}

bool Preview::reach(int n)
{
    // Example: with 3 starts recorded, asking for 5 lays out page 3 from its start, pushes page
    // 4's start, then does the same for page 4. If paintPage says no page follows, the end is
    // recorded and n is out of range.
    if (n < 1) return false;
    if (static_cast<int>(m_starts.size()) >= n) return true;
    if (m_endKnown) return false;
    // The pages on the way laid out without painting, their rows read on from where the last stopped.
    Layout::State st = m_starts.back();
    // Reads through the shared RowWindow, so rows it already holds are not read again.
    Rows rows(*m_rows, st.nextRow);
    while (static_cast<int>(m_starts.size()) < n) {
        if (!m_layout.paintPage(nullptr, rows, st)) {
            m_endKnown = true;
            return false;
        }
        m_starts.push_back(st);
    }
    return true;
}

QImage Preview::renderPage(int n, double dpi)
{
    if (!reach(n)) return {};
    // Twips to pixels: at 96 dpi the scale is 96/1440, and the A4 width of 11906 twips becomes
    // about 794 pixels.
    const double scale = dpi / 1440.0;
    const QSizeF page = pageOf(m_report.definition());
    QImage img((page * scale).toSize(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    Layout::State st = m_starts[n - 1];
    Rows rows(*m_rows, st.nextRow);
    const bool more = m_layout.paintPage(&p, rows, st);
    // Painting the last recorded page shows whether another follows, so its start is stored or the
    // end marked without a second layout in reach.
    if (static_cast<int>(m_starts.size()) == n) {
        if (more) m_starts.push_back(st);
        else m_endKnown = true;
    }
    return img;
}

void Preview::showPage(int n)
{
    try {
        // Past the end, nothing changes: the current page and image stay as they were.
        if (n < 1 || (m_current > 0 && !reach(n))) return;
        const QImage img = renderPage(n, kScreenDpi * m_zoom);
        if (img.isNull()) return;
        m_current = n;
        m_image->setPixmap(QPixmap::fromImage(img));
        refresh();
    } catch (const Error& e) {
        reportError(e);
    }
}

void Preview::lastPage()
{
    try {
        // Asking for the largest page lays out every remaining page, leaving m_starts.size() equal
        // to the page count.
        reach(std::numeric_limits<int>::max());
        showPage(static_cast<int>(m_starts.size()));
    } catch (const Error& e) {
        reportError(e);
    }
}

void Preview::refresh()
{
    m_pageLabel->setText(m_endKnown ? QString("  Página %1 de %2").arg(m_current).arg(m_starts.size())
                                    : QString("  Página %1").arg(m_current));
}

void Preview::zoomIn()
{
    // The zoom stays between 0.4 and 3.0, moving by a factor of 1.25, and the current page is
    // drawn again.
    m_zoom = qMin(3.0, m_zoom * 1.25);
    showPage(m_current);
}

void Preview::zoomOut()
{
    m_zoom = qMax(0.4, m_zoom / 1.25);
    showPage(m_current);
}

void Preview::printReport()
{
    try {
        print(m_report, m_title);
    } catch (const Error& e) {
        reportError(e);
    }
}

void Preview::savePdf()
{
    try {
        QString path = Prompter::current().saveFile(
            "Salvar como PDF", QDir(outputDir()).filePath(m_report.definition().name + ".pdf"), "PDF (*.pdf)");
        if (path.isEmpty()) return;
        // A name typed without the extension gets ".pdf", and an existing file is replaced only
        // after a Yes.
        if (!path.endsWith(".pdf", Qt::CaseInsensitive)) path += ".pdf";
        if (QFileInfo::exists(path) && MsgBox("O arquivo " + path + " já existe. Deseja substituí-lo?", Buttons::YesNo,
                                              Icon::Question) != AnswerYes)
            return;
        // The written path is only announced when writePdf reports success.
        if (writePdf(m_report, path, m_title)) tellWrittenTo(path);
    } catch (const Error& e) {
        reportError(e);
    }
}

} // namespace orv::report
