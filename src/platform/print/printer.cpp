/*
 * Printer keeps the font and the twips position, and turns print, newPage and endDoc into three
 * hooks that each subclass supplies. current() hands out the installed printer or else one
 * SystemPrinter made on first use. SystemPrinter opens its PrintTarget only at the first text or
 * page, and gives it up at endDoc. RecordingPrinter only logs the calls.
 */
#include "platform/print/printer.h"
#include "platform/print/printtarget.h"
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QStringList>

namespace orv {
namespace {
Printer* g_installed = nullptr;
} // namespace

Printer& Printer::current()
{
    static SystemPrinter real;
    // install(nullptr) falls back to this static printer; an installed printer is not owned or
    // deleted here.
    return g_installed ? *g_installed : real;
}

void Printer::install(Printer* p) { g_installed = p; }

double Printer::textWidth(const QString& text) const
{
    return QFontMetricsF(twipsFont(m_fontName, m_fontSize, m_bold)).horizontalAdvance(text);
}

double Printer::textHeight() const { return QFontMetricsF(twipsFont(m_fontName, m_fontSize, m_bold)).height(); }

void Printer::print(const QString& text)
{
    drawText(m_x, m_y, twipsFont(m_fontName, m_fontSize, m_bold), text);
    m_x = 0;
    // The line height comes from the font in use now, so a font change before print() changes the
    // step.
    m_y += textHeight();
}

void Printer::newPage()
{
    startPage();
    m_x = 0;
    m_y = 0;
}

void Printer::endDoc()
{
    finishDocument();
    m_x = 0;
    m_y = 0;
}

SystemPrinter::SystemPrinter() = default;
SystemPrinter::~SystemPrinter()
{
    // A job left open when the program ends: its device may already be gone with the application.
    if (m_job && !QCoreApplication::instance()) (void)m_job.release();
}

void SystemPrinter::ensureJob()
{
    if (!m_job) m_job = PrintTarget::open("Orvela", false, PrintTarget::Origin::PrintableArea);
}

void SystemPrinter::drawText(double x, double y, const QFont& font, const QString& text)
{
    ensureJob();
    QPainter& p = m_job->painter();
    p.setFont(font);
    p.setPen(Qt::black);
    // The legacy position is the top-left corner of the text.
    p.drawText(QPointF(x, y + QFontMetricsF(font).ascent()), text);
}

void SystemPrinter::startPage()
{
    ensureJob();
    m_job->newPage();
}

void SystemPrinter::finishDocument()
{
    if (!m_job) return;
    // The job is moved out before finish(), so even a finish() that throws leaves no job, and the
    // next text opens a fresh one.
    auto job = std::move(m_job);
    job->finish();
    if (job->isPdf()) tellWrittenTo(job->path());
}

QStringList RecordingPrinter::texts() const
{
    QStringList t;
    for (const Call& c : calls)
        if (c.kind == Call::Text) t << c.text;
    return t;
}

int RecordingPrinter::documents() const
{
    int n = 0;
    // Every endDoc counts, including one with nothing printed before it.
    for (const Call& c : calls) n += c.kind == Call::EndDoc;
    return n;
}

void RecordingPrinter::drawText(double x, double y, const QFont&, const QString& text)
{
    calls.push_back({Call::Text, x, y, fontName(), fontSize(), fontBold(), text});
}

} // namespace orv
