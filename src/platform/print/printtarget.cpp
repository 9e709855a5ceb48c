#include "platform/print/printtarget.h"
#include "platform/error.h"
#include "platform/os/legacypaths.h"
#include "platform/os/settings.h"
#include "platform/print/printqueue.h"
#include "platform/ui/prompter.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace orv {

QString resolveFontFamily(const QString& name)
{
    static const struct {
        const char* legacy;
        const char* twin;
    } twins[] = {
        {"arial", "Liberation Sans"},
        {"arial narrow", "Liberation Sans Narrow"},
        {"times new roman", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
    };
    const QString key = name.trimmed().toLower();
    if (key.isEmpty()) return QStringLiteral("Liberation Sans");
    for (const auto& t : twins)
        if (key == QLatin1String(t.legacy)) return QString::fromLatin1(t.twin);
    return name.trimmed();
}

QFont twipsFont(const QString& family, double points, bool bold)
{
    QFont f(resolveFontFamily(family));
    f.setPixelSize(qMax(1, qRound(points * 20.0)));
    f.setBold(bold);
    // Unhinted outlines, no kerning and no shaping of Latin text: a width is the sum of its
    // characters' advances on every device, as the old printer's text output measured it.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setKerning(false);
    return f;
}

bool printToPdf()
{
    if (Settings::instance().flag("print_to_pdf")) return true;
    // "auto", and also "false" on a machine without a printer: a job that cannot reach
    // a printer is kept as a PDF rather than lost.
    return QPrinterInfo::defaultPrinterName().isEmpty();
}

QString outputFilePath(const QString& base, const QString& suffix) { return uniqueFilePath(outputDir(), base, suffix); }

QString uniqueFilePath(const QString& folder, const QString& base, const QString& suffix)
{
    QString name = base;
    name.replace(QRegularExpression("[^A-Za-z0-9_.-]+"), "_");
    if (name.isEmpty()) name = "impressao";
    QDir().mkpath(folder);
    const QDir dir(folder);
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    QString path = dir.filePath(name + "-" + stamp + suffix);
    for (int n = 2; QFile::exists(path); ++n)
        path = dir.filePath(QString("%1-%2-%3%4").arg(name, stamp).arg(n).arg(suffix));
    return path;
}

void tellWrittenTo(const QString& path)
{
    MsgBox("Impressão gravada em " + QDir::toNativeSeparators(path), Buttons::Ok, Icon::Information);
}

std::unique_ptr<PrintTarget> PrintTarget::open(const QString& documentName, bool landscape, Origin origin)
{
    if (printToPdf()) return pdf(outputFilePath(documentName, ".pdf"), documentName, landscape);
    // A stopped default queue would keep the job while the user thinks it printed.
    if (const QString why = queueProblem(QPrinterInfo::defaultPrinterName()); !why.isEmpty())
        throw Error(482, "Não foi possível imprimir na impressora padrão: " + why);
    std::unique_ptr<PrintTarget> t(new PrintTarget);
    t->m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    t->m_printer->setDocName(documentName);
    t->m_printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (origin == Origin::PrintableArea) {
        // The origin is the corner of the area the driver says it prints on, not Qt's default
        // margin of 10 points: setting the page size again reads the driver's minimum margins
        // for this orientation, and the margins become exactly those.
        t->m_printer->setPageSize(t->m_printer->pageLayout().pageSize());
        const QPageLayout layout = t->m_printer->pageLayout();
        t->m_printer->setPageMargins(layout.minimumMargins(), layout.units());
    }
    t->m_printer->setFullPage(origin == Origin::Paper);
    t->begin(t->m_printer.get(), t->m_printer->logicalDpiX(), t->m_printer->logicalDpiY());
    return t;
}

std::unique_ptr<PrintTarget> PrintTarget::pdf(const QString& path, const QString& documentName, bool landscape)
{
    std::unique_ptr<PrintTarget> t(new PrintTarget);
    t->m_path = path;
    t->m_pdf = std::make_unique<QPdfWriter>(path);
    t->m_pdf->setTitle(documentName);
    t->m_pdf->setCreator("Orvela");
    t->m_pdf->setResolution(1200);
    t->m_pdf->setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    t->begin(t->m_pdf.get(), 1200, 1200);
    return t;
}

void PrintTarget::begin(QPaintDevice* device, double dpiX, double dpiY)
{
    if (!m_painter.begin(device)) {
        m_done = true;
        if (m_pdf) throw Error(482, "Não foi possível gravar o arquivo " + QDir::toNativeSeparators(m_path) + ".");
        throw Error(482, "Não foi possível iniciar a impressão na impressora padrão.");
    }
    m_painter.scale(dpiX / 1440.0, dpiY / 1440.0);
    m_page = QSizeF(device->width() * 1440.0 / dpiX, device->height() * 1440.0 / dpiY);
}

void PrintTarget::newPage()
{
    const QTransform t = m_painter.transform();
    const bool ok = m_printer ? m_printer->newPage() : m_pdf->newPage();
    if (!ok) throw Error(482, "Erro de impressora ao passar para a página seguinte.");
    m_painter.setTransform(t);
}

void PrintTarget::finish()
{
    if (m_done) return;
    m_done = true;
    if (!m_painter.end()) throw Error(482, "Erro de impressora ao terminar a impressão.");
}

void PrintTarget::abort()
{
    if (m_done) return;
    m_done = true;
    if (m_printer) m_printer->abort();
    m_painter.end();
    if (m_pdf) {
        m_pdf.reset();
        QFile::remove(m_path);
    }
}

PrintTarget::~PrintTarget() { abort(); }

} // namespace orv
