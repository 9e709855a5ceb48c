/*
 * Tests the print paths: a recording printer double that captures each printed value with its
 * position and font, a PDF written to the output folder when no printer is installed, font-name
 * resolution, and raw ESC/P jobs sent to printer shares. Raw job bytes are built in Windows-1252
 * with CRLF line ends and routed by the "shares/..." settings. Text placement in the PDF is
 * checked by running pdffonts and pdftotext on the file.
 */
#include "platform/error.h"
#include "platform/os/legacypaths.h"
#include "platform/os/settings.h"
#include "platform/print/printer.h"
#include "platform/print/printtarget.h"
#include "platform/print/rawprinter.h"
#include "support/fixture.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using namespace orv;
using namespace orv::test;

namespace {

// A card value as the credential sheets print it: font, column, line, size, then the text.
void printAt(Printer& p, double x, double y, double size, const QString& text)
{
    p.setFontName("Arial");
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.setFontSize(size);
    p.print(text);
}

// Returns only the program's standard output, after waiting at most 30 seconds. If the program
// fails to start or is still running, the text read so far is returned, possibly empty, and the
// caller's contains or match check then fails.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The voucher's lines as the treasury prints them, ESC/P codes included.
RawPrintJob voucher(const QString& share)
{
    RawPrintJob job(share);
    job.line(RawPrintJob::rule('-'))
        .line(RawPrintJob::centred(" V A L E ") + "  N.:" + "12")
        .line("NOME: João Ação")
        .line(QString("VALOR: ") + QChar(27) + QChar(14) + QChar(27) + QChar(69) + "1.234,56")
        .line("€ Łódź 中")
        .bytes(QByteArray("\x02\x02", 2))
        .line();
    return job;
}

// The expected bytes of voucher(): a 40-dash rule, " V A L E " (9 characters) centred with 16
// blanks, the ESC bytes as given, and CRLF after each line, including the raw 0x02 pair.
// Characters Windows-1252 cannot encode come out as '?'.
const QByteArray kVoucherBytes = QByteArray(40, '-') + "\r\n" + QByteArray(16, ' ') + " V A L E   N.:12\r\n" +
                                 "NOME: Jo\xE3o A\xE7\xE3o\r\n" +
                                 "VALOR: \x1B\x0E\x1B"
                                 "E1.234,56\r\n" +
                                 "\x80 ?\xF3"
                                 "dz ?\r\n" +
                                 QByteArray("\x02\x02\r\n", 4);

} // namespace

TEST_F(OrvelaTest, ThePrinterDoubleRecordsEachValueWithItsPositionAndFont)
{
    Printer& p = Printer::current();
    printAt(p, 1500, 800, 10, "Ficha nº.: 12");
    // print moves to the next line: X returns to 0 and Y passes the line just printed.
    EXPECT_EQ(p.currentX(), 0);
    EXPECT_GT(p.currentY(), 800); // the next line
    p.setFontBold(true);
    printAt(p, 6000, 2400, 8.5, "C O N G R E G A Ç Ã O");
    p.endDoc();
    // Only print and endDoc are recorded. The font and position setters add no calls, so two texts
    // and one EndDoc make three.
    ASSERT_EQ(printer.calls.size(), 3u);
    const auto& a = printer.calls[0];
    EXPECT_EQ(a.kind, RecordingPrinter::Call::Text);
    EXPECT_EQ(a.x, 1500);
    EXPECT_EQ(a.y, 800);
    EXPECT_EQ(a.fontName, "Arial");
    EXPECT_EQ(a.fontSize, 10);
    EXPECT_FALSE(a.bold);
    EXPECT_EQ(a.text, "Ficha nº.: 12");
    EXPECT_TRUE(printer.calls[1].bold);
    EXPECT_EQ(printer.calls[1].fontSize, 8.5);
    EXPECT_EQ(printer.calls[2].kind, RecordingPrinter::Call::EndDoc);
    EXPECT_EQ(printer.documents(), 1);
}

TEST_F(OrvelaTest, APrintWithoutPrinterIsAPdfInTheOutputFolderWithTextWhereItWasPut)
{
    // With the double removed, Printer::current() writes a PDF into outputDir() and reports its
    // path through the prompter.
    Printer::install(nullptr);
    Printer& p = Printer::current();
    printAt(p, 1440, 1440, 12, "Cartão de Membro");
    printAt(p, 2880, 4320, 9, "Validade 31/12/2025");
    p.newPage();
    printAt(p, 1440, 1440, 9, "Segunda página");
    p.endDoc();

    const QStringList pdfs = QDir(outputDir()).entryList({"*.pdf"});
    ASSERT_EQ(pdfs.size(), 1);
    const QString path = QDir(outputDir()).filePath(pdfs[0]);
    EXPECT_EQ(prompter.lastText(), "Impressão gravada em " + path);
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains("Cartão de Membro"));
    EXPECT_TRUE(text.contains("Segunda página"));
    // "Arial" has no font of its own here; it resolves to Liberation Sans, as FontTwins checks,
    // and that family is what gets embedded.
    EXPECT_TRUE(run("pdffonts", {path}).contains("LiberationSans"));
    // 1440 twips are one inch, 72 points: the text's box starts there.
    const QString bbox = run("pdftotext", {"-bbox", "-f", "1", "-l", "1", path, "-"});
    const QRegularExpression word("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>Cartão</word>");
    const auto m = word.match(bbox);
    ASSERT_TRUE(m.hasMatch()) << bbox.toStdString();
    // 1440 twips are one inch (72 points), so x must fall within 1 point of 72. The y check allows
    // 3 points.
    EXPECT_NEAR(m.captured(1).toDouble(), 72, 1);
    EXPECT_NEAR(m.captured(2).toDouble(), 72, 3);
}

TEST(FontTwins, ArialIsLiberationSans)
{
    EXPECT_EQ(resolveFontFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(resolveFontFamily("arial"), "Liberation Sans");
    EXPECT_EQ(resolveFontFamily("Courier New"), "Liberation Mono");
    EXPECT_EQ(resolveFontFamily("DejaVu Sans"), "DejaVu Sans");
}

TEST_F(OrvelaTest, RawTextReachesTheShareInWindows1252WithEscapeCodesAndCrLf)
{
    voucher("\\\\SERVIDOR\\GENERICO").send();
    ASSERT_EQ(shares.jobs.size(), 1u);
    EXPECT_EQ(shares.jobs[0].share, "\\\\SERVIDOR\\GENERICO");
    EXPECT_EQ(shares.jobs[0].data.toHex(' '), kVoucherBytes.toHex(' '));
}

TEST_F(OrvelaTest, EachShareGoesWhereTheSettingsSay)
{
    RawOutput::install(nullptr);
    const QString file = QDir(dataRoot()).filePath("generico.prn");
    Settings::instance().set("shares/generico", "file:" + file);
    // The key is lower-case, yet both "\\SERVIDOR\GENERICO" and "GENERICO" reach it. The file
    // holds exactly one voucher afterwards, so the second job overwrote the first instead of
    // appending.
    voucher("\\\\SERVIDOR\\GENERICO").send();
    voucher("GENERICO").send(); // the file is replaced by each job
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kVoucherBytes);
    EXPECT_TRUE(prompter.calls.empty());

    // A share without a destination, with printing sent to files: a new file in the output folder.
    voucher("recibozeb2").send();
    const QStringList txt = QDir(outputDir()).entryList({"recibozeb2-*.txt"});
    ASSERT_EQ(txt.size(), 1);
    EXPECT_EQ(prompter.lastText(), "Impressão gravada em " + QDir(outputDir()).filePath(txt[0]));

    // "impressora:" is not a destination the settings recognise, so send() throws error 482 naming
    // the share and the value.
    Settings::instance().set("shares/recibozeb2", "impressora:EPSON");
    try {
        voucher("recibozeb2").send();
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 482);
        EXPECT_EQ(e.description(), "Não foi possível imprimir em recibozeb2: destino \"impressora:EPSON\" "
                                   "desconhecido nas configurações.");
    }
}

TEST(RawPrintJob, CentringRoundsHalvesToEven)
{
    const struct {
        int length;
        int blanks;
    } cases[] = {{28, 6}, {19, 10}, {37, 2}, {36, 2}, {8, 16}, {9, 16}, {40, 0}, {45, 0}};
    for (const auto& c : cases) {
        const QString text(c.length, 'x');
        EXPECT_EQ(RawPrintJob::centred(text), QString(c.blanks, ' ') + text) << c.length;
    }
}
