/*
 * Tests that printing through a private print scheduler works end to end: reports and Printer
 * output reach the default queue as a PDF whose text and word positions are checked with
 * pdftotext, and raw slips reach the queue of their share byte for byte. Stopped, rejecting,
 * missing or unreachable queues must instead throw error 482 with a sentence naming the queue and
 * reason, leaving no job anywhere. SetUp empties the queues and points the "generico" share at the
 * raw queue before each test. TearDown cancels, re-accepts and restarts both queues, so a queue
 * one test stopped does not carry over into the next.
 */
#include "common/reportrun.h"
#include "platform/error.h"
#include "platform/os/legacypaths.h"
#include "platform/os/settings.h"
#include "platform/print/printer.h"
#include "platform/print/rawprinter.h"
#include "support/cups.h"
#include "support/fixture.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using namespace orv;
using namespace orv::test;

namespace {

// Printing as an office with printers has it: the system's printer and shares, the settings'
// print_to_pdf "false", the default printer and a raw queue on the private scheduler.
class PrintQueueTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        ORVELA_NEEDS_PRINT_QUEUES();
        // Empties the queues first, so the PDFs and raw jobs read later are only the ones this
        // test sent.
        queues().clear();
        Settings::instance().set("print_to_pdf", "false");
        // Both "GENERICO" and "\\SERVIDOR\GENERICO" resolve through this one entry to the raw
        // queue, as the raw-job test shows.
        Settings::instance().set("shares/generico", "queue:" + queues().rawQueue());
        Printer::install(nullptr);
        RawOutput::install(nullptr);
        ReportRunner::install(nullptr);
    }
    void TearDown() override
    {
        // The scheduler tools are only called when unavailable() reports nothing.
        if (PrintQueues::unavailable().isEmpty()) {
            // Cancelling every job, accepting again and starting undoes whatever a case did with
            // stop() or cupsreject.
            for (const QString& q : {queues().pdfQueue(), queues().rawQueue()}) {
                PrintQueues::tool("cancel", {"-a", q});
                PrintQueues::tool("cupsaccept", {q});
                queues().start(q);
            }
        }
        OrvelaTest::TearDown();
    }
    static PrintQueues& queues() { return PrintQueues::instance(); }

    // The PDF the default printer's queue made of the last job.
    QString printedPdf()
    {
        // Waits for the queue to finish, because the PDF exists only once the scheduler has
        // processed the job.
        EXPECT_TRUE(queues().waitIdle(queues().pdfQueue())) << "the job is still on the queue";
        const QString pdf = queues().pdf();
        EXPECT_FALSE(pdf.isEmpty()) << "no job reached the printer";
        return pdf;
    }

    // Returns the description of the Error that f throws, and checks its number is 482. When
    // nothing is thrown it returns "nenhum erro", so the caller's EXPECT_EQ fails and shows that
    // text.
    static QString errorOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 482);
            return e.description();
        }
        return "nenhum erro";
    }

    // With print_to_pdf "false", anything found here means output went to a file instead of the
    // printer.
    QStringList pdfsInOutputFolder() const { return QDir(outputDir()).entryList({"*.pdf"}); }
};

// A slip with everything a text printer acts on: accents in Windows-1252, CR LF, ESC/P codes
// (ESC E bold, ESC SO double width) and every other byte value.
RawPrintJob slip(const QString& share)
{
    // Three text lines, then the escape codes written without a line end, then every byte from 0
    // to 255, then a bare line end.
    RawPrintJob job(share);
    job.line(RawPrintJob::centred("R E C I B O"))
        .line("Recebemos de João Conceição")
        .write(QString(QChar(27)) + "E" + QChar(27) + QChar(14))
        .line("R$ 1.234,56");
    // Passing the 256 values through bytes() checks that no byte is recoded or dropped on the way
    // to the queue.
    QByteArray all;
    for (int b = 0; b < 256; ++b) all += char(b);
    return job.bytes(all).line();
}

// The bytes the slip's text part must become: the accents one byte each, every line() ending in CR
// LF, the ESC codes unchanged.
const QByteArray kSlipBytes = QByteArray(14, ' ') + "R E C I B O\r\n" + "Recebemos de Jo\xE3o Concei\xE7\xE3o\r\n" +
                              "\x1B" + "E\x1B\x0E" + "R$ 1.234,56\r\n";

} // namespace

TEST_F(PrintQueueTest, AReportSentToTheDefaultPrinterArrivesWithTitleRowsAndTotal)
{
    addUser("ANA", "senha1");
    addUser("BRUNO", "senha2");
    // print_to_pdf is "false", so the report goes to the default printer, whose queue writes the
    // PDF.
    RunReport({"c:\\orvelarel\\Relusuarios.rpt", "", "", 1, ""});
    const QString text = pdfText(printedPdf());
    EXPECT_TRUE(text.contains("Relação de Usuários")) << text.toStdString();
    QStringList rows;
    // Only the data rows contain "COMPLETO". simplified() collapses the column gaps pdftotext
    // leaves, giving single-space rows.
    for (const QString& l : text.split('\n'))
        if (l.contains("COMPLETO")) rows << l.simplified();
    EXPECT_EQ(rows, QStringList({"1 ANA ANA COMPLETO Não Não", "2 BRUNO BRUNO COMPLETO Não Não"}));
    EXPECT_TRUE(text.contains("Total geral: 2 registros"));
    // On the printer, not in a file the user is told about.
    EXPECT_TRUE(pdfsInOutputFolder().isEmpty());
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(PrintQueueTest, ValuesPrintedInTwipsLandAtTheirPlaceFromTheCornerOfThePrintableArea)
{
    const struct {
        double x, y;
        QString word;
    } values[] = {{2880, 1440, "Cartão"}, {6000, 2400, "Congregação"}, {300, 15000, "Validade"}, {0, 0, "Rol"}};
    // Where the driver's printable area starts on the sheet, in points: a whole-sheet driver, one
    // with margins, and the PDF written when printing goes to a file.
    const struct {
        QString queue;
        QPointF offset;
    } targets[] = {
        {queues().pdfQueue(), {0, 0}},
        {queues().pdfQueueWithMargins(18, 24, 12, 30), {18, 24}},
        {QString(), {0, 0}},
    };
    // PRINTER is saved here and put back after the loop, because each queue target changes it.
    const QByteArray before = qgetenv("PRINTER");
    for (const auto& t : targets) {
        SCOPED_TRACE(t.queue.isEmpty() ? "PDF" : t.queue.toStdString());
        queues().clear();
        // An empty queue means printing to a file, so the PDF is then looked for in outputDir().
        if (t.queue.isEmpty()) Settings::instance().set("print_to_pdf", "true");
        else {
            qputenv("PRINTER", t.queue.toUtf8());
            qputenv("LPDEST", t.queue.toUtf8());
        }
        Printer& p = Printer::current();
        p.setFontName("Arial");
        p.setFontSize(10);
        for (const auto& v : values) {
            // Positions are in twips. For example, "Cartão" at (2880, 1440) should land at (144,
            // 72) points, or at (162, 96) on the queue with 18 and 24 points of margin.
            p.setCurrentX(v.x);
            p.setCurrentY(v.y);
            p.print(v.word);
        }
        p.endDoc();
        QString pdf;
        if (t.queue.isEmpty()) {
            const QStringList files = pdfsInOutputFolder();
            ASSERT_EQ(files.size(), 1);
            pdf = QDir(outputDir()).filePath(files[0]);
        } else {
            EXPECT_TRUE(queues().waitIdle(t.queue)) << "the job is still on the queue";
            pdf = queues().pdf(t.queue);
            ASSERT_FALSE(pdf.isEmpty()) << "no job reached the printer";
        }
        QProcess bbox;
        // -bbox lists page 1's words with their boxes in points on standard output, which the
        // regex below reads.
        bbox.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
        ASSERT_TRUE(bbox.waitForFinished(30000));
        const QString words = QString::fromUtf8(bbox.readAllStandardOutput());
        // 20 twips are one point, from the sheet's corner plus the driver's printable offset. The top
        // of a word is where its font says its ascent reaches, which the queue's conversion to
        // PostScript may state a little higher: the words stand exactly as far apart as set.
        QList<QPointF> at;
        for (const auto& v : values) {
            const QRegularExpression word("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>" + v.word + "</word>");
            const auto m = word.match(words);
            ASSERT_TRUE(m.hasMatch()) << v.word.toStdString() << "\n" << words.toStdString();
            at << QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
            // x must match within 0.6 points. y gets 2 points of slack for the ascent shift. The
            // gap to the first word must match within 0.2 points: for "Validade", (15000 − 1440) /
            // 20 = 678.
            EXPECT_NEAR(at.last().x(), t.offset.x() + v.x / 20, 0.6) << v.word.toStdString();
            EXPECT_NEAR(at.last().y(), t.offset.y() + v.y / 20, 2) << v.word.toStdString();
            EXPECT_NEAR(at.last().y() - at.first().y(), (v.y - values[0].y) / 20, 0.2) << v.word.toStdString();
        }
        // Removing the file lets the next file-printing check expect exactly one PDF again.
        if (t.queue.isEmpty()) QFile::remove(pdf);
    }
    qputenv("PRINTER", before);
    qputenv("LPDEST", before);
}

TEST_F(PrintQueueTest, ARawJobReachesTheQueueOfItsShareByteForByte)
{
    // The same slip is sent by the UNC name and by the bare share name. The second adds "fim"
    // after the final CR LF, which the second expected job ends with.
    slip("\\\\SERVIDOR\\GENERICO").send();
    slip("GENERICO").bytes("fim").send();
    ASSERT_TRUE(queues().waitIdle(queues().rawQueue())) << "the job is still on the queue";
    QByteArray all;
    for (int b = 0; b < 256; ++b) all += char(b);
    const std::vector<QByteArray> jobs = queues().rawJobs();
    ASSERT_EQ(jobs.size(), 2u);
    // Comparing hex with spaces makes a failure point at the byte that differs.
    EXPECT_EQ(jobs[0].toHex(' '), (kSlipBytes + all + "\r\n").toHex(' '));
    EXPECT_EQ(jobs[1].toHex(' '), (kSlipBytes + all + "\r\nfim").toHex(' '));
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(PrintQueueTest, AStoppedMissingOrClosedQueueIsAClearMessageAndNothingIsPrinted)
{
    const QString raw = queues().rawQueue();
    const QString pdf = queues().pdfQueue();
    const struct {
        std::function<void()> queue; // puts the queue in its state
        std::function<void()> job;
        QString message;
    } cases[] = {
        {[&] { queues().stop(raw, "Sem papel no formulário contínuo"); }, [] { slip("GENERICO").send(); },
         "Não foi possível imprimir em GENERICO: a fila de impressão \"" + raw +
             "\" está parada (Sem papel no formulário contínuo)."},
        {[&] { queues().stop(raw, ""); }, [] { slip("\\\\SERVIDOR\\GENERICO").send(); },
         "Não foi possível imprimir em GENERICO: a fila de impressão \"" + raw + "\" está parada."},
        {[&] {
             // cupsreject's -r reason is the text the message must show in parentheses.
             PrintQueues::tool("cupsreject", {"-r", "Em manutenção", raw});
         },
         [] { slip("GENERICO").send(); },
         "Não foi possível imprimir em GENERICO: a fila de impressão \"" + raw +
             "\" não está aceitando trabalhos (Em manutenção)."},
        {[] { Settings::instance().set("shares/generico", "queue:EPSON_TM"); }, [] { slip("GENERICO").send(); },
         "Não foi possível imprimir em GENERICO: a fila de impressão \"EPSON_TM\" não existe."},
        {[&] { queues().stop(pdf, "Toner vazio"); },
         [] {
             // A report goes to the default printer, so stopping the PDF queue makes the message
             // speak of "impressora padrão".
             RunReport({"c:\\orvelarel\\Relusuarios.rpt", "", "", 1, ""});
         },
         "Não foi possível imprimir na impressora padrão: a fila de impressão \"" + pdf +
             "\" está parada (Toner vazio)."},
        {[&] { queues().stop(pdf, ""); },
         [] {
             Printer::current().print("Ficha");
             Printer::current().endDoc();
         },
         "Não foi possível imprimir na impressora padrão: a fila de impressão \"" + pdf + "\" está parada."},
        // The scheduler's own "Rejecting Jobs" says nothing the sentence does not.
        {[&] { PrintQueues::tool("cupsreject", {raw}); }, [] { slip("GENERICO").send(); },
         "Não foi possível imprimir em GENERICO: a fila de impressão \"" + raw + "\" não está aceitando trabalhos."},
        {[&] {
             // An empty share name uses the "shares/default" entry, so stopping the raw queue here
             // also yields the default-printer wording.
             Settings::instance().set("shares/default", "queue:" + raw);
             queues().stop(raw, "");
         },
         [] { slip("").send(); },
         "Não foi possível imprimir na impressora padrão: a fila de impressão \"" + raw + "\" está parada."},
    };
    addUser("ANA", "senha1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        c.queue();
        EXPECT_EQ(errorOf(c.job), c.message);
        // Nothing waits on the queue to come out later, and nothing went elsewhere instead.
        EXPECT_TRUE(queues().pendingJobs(raw).isEmpty());
        EXPECT_TRUE(queues().pendingJobs(pdf).isEmpty());
        EXPECT_TRUE(pdfsInOutputFolder().isEmpty());
        EXPECT_TRUE(prompter.calls.empty());
        // Each case is undone before the next: queues accepted and started, and the share restored
        // after the EPSON_TM case changed it.
        for (const QString& q : {raw, pdf}) {
            PrintQueues::tool("cupsaccept", {q});
            queues().start(q);
        }
        Settings::instance().set("shares/generico", "queue:" + raw);
    }
    // Across all the cases not one raw job reached the raw queue.
    EXPECT_TRUE(queues().rawJobs().empty());

    // Back in service, the same share prints.
    slip("GENERICO").send();
    // The same share prints again once the queue is back in service, so the failures left nothing
    // behind.
    ASSERT_TRUE(queues().waitIdle(raw));
    EXPECT_EQ(queues().rawJobs().size(), 1u);
}

TEST_F(PrintQueueTest, WithoutSchedulerOrDefaultQueueTheMessageSaysWhy)
{
    const struct {
        const char* variable;
        QString value;
        QString destination;
        QString message;
    } cases[] = {
        {"CUPS_SERVER", QDir(dataRoot()).filePath("nenhum.sock"), "queue:" + queues().rawQueue(),
         "Não foi possível imprimir em GENERICO: o serviço de impressão (CUPS) não está em execução."},
        {"LPDEST", "", "queue:", "Não foi possível imprimir em GENERICO: não há uma fila de impressão padrão."},
    };
    for (const auto& c : cases) {
        // PRINTER and the case's variable are saved and restored after each case, so the second
        // case and later tests see the original environment.
        const QByteArray before = qgetenv(c.variable), printer = qgetenv("PRINTER");
        qputenv(c.variable, c.value.toUtf8());
        if (c.value.isEmpty()) qunsetenv("PRINTER"); // no default queue for this process either
        Settings::instance().set("shares/generico", c.destination);
        EXPECT_EQ(errorOf([] { slip("GENERICO").send(); }), c.message);
        qputenv(c.variable, before);
        qputenv("PRINTER", printer);
    }
    // Neither failure may leave a job queued for later.
    EXPECT_TRUE(queues().pendingJobs(queues().rawQueue()).isEmpty());
}
