#pragma once
#include <QPainter>
#include <QSizeF>
#include <QString>
#include <memory>

class QPrinter;
class QPdfWriter;

namespace orv {

// Font families the legacy layouts name, resolved to their installed metric twins
// ("Arial" -> "Liberation Sans"), so that positions measured on the old printer still fit.
QString resolveFontFamily(const QString& name);
// A font sized in twips: the painters of print jobs draw in twips, whatever the device.
QFont twipsFont(const QString& family, double points, bool bold = false);

// Whether print jobs go to PDF files in outputDir() instead of the default printer:
// setting print_to_pdf "true", or "auto"/"false" on a machine that has no printer.
bool printToPdf();
// A fresh file name in a folder for a job called base ("Relmembros" -> ".../Relmembros-20240501-101530.pdf").
QString uniqueFilePath(const QString& folder, const QString& base, const QString& suffix);
// The same in outputDir().
QString outputFilePath(const QString& base, const QString& suffix);
// Tells the user where a job that went to a file was written.
void tellWrittenTo(const QString& path);

// Where one print job draws: the default printer or a PDF file. The painter works in twips;
// its origin is the printable area's corner (fullPage false) or the paper's corner.
class PrintTarget {
public:
    enum class Origin { PrintableArea, Paper };
    // The default printer, or a PDF in outputDir() when printing goes to PDF.
    static std::unique_ptr<PrintTarget> open(const QString& documentName, bool landscape, Origin origin);
    // A PDF at the given path.
    static std::unique_ptr<PrintTarget> pdf(const QString& path, const QString& documentName, bool landscape);
    ~PrintTarget();

    QPainter& painter() { return m_painter; }
    QSizeF pageTwips() const { return m_page; }
    bool isPdf() const { return m_pdf != nullptr; }
    QString path() const { return m_path; }
    void newPage();
    // Ends the job; a PDF is complete on disk afterwards.
    void finish();
    // Drops the job: nothing reaches the printer, a PDF file is removed.
    void abort();

private:
    PrintTarget() = default;
    void begin(QPaintDevice* device, double dpiX, double dpiY);
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPdfWriter> m_pdf;
    QPainter m_painter;
    QString m_path;
    QSizeF m_page;
    bool m_done = false;
};

} // namespace orv
