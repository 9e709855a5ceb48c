/*
 * Turns text into the raw bytes of a text-printer job and sends them to the destination that the
 * settings give for the job's share. RawPrintJob collects Windows-1252 text, CR LF line ends and
 * untouched control bytes. send() passes that buffer to RawOutput::current(). That is either an
 * output installed with install() or the built-in SystemRawOutput. The built-in one picks a queue,
 * device, file or folder from the settings and throws Error 482 when the bytes cannot be handed
 * over.
 */
#include "platform/print/rawprinter.h"
#include "platform/error.h"
#include "platform/os/legacypaths.h"
#include "platform/os/settings.h"
#include "platform/print/printqueue.h"
#include "platform/print/printtarget.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <cmath>

namespace orv {
namespace {

// Not owned here; whoever installs an output must keep it alive until it is uninstalled with
// nullptr.
RawOutput* g_installed = nullptr;

// Windows-1252; a character the code page lacks becomes its unaccented letter or "?",
// never the encoder's SUB byte, which a text printer would act on.
QByteArray encode1252(const QString& text)
{
    QStringEncoder enc("windows-1252");
    QByteArray out = enc.encode(text);
    // The whole text is encoded at once first, and the slower per-character path below runs only
    // when that fails.
    if (!enc.hasError()) return out;
    out.clear();
    for (QChar c : text) {
        QStringEncoder one("windows-1252");
        QByteArray b = one.encode(QString(c));
        if (one.hasError()) {
            // Decomposition splits a letter from its accents, so for "ő", which Windows-1252
            // lacks, the first character of the decomposed form is "o".
            const QString base = QString(c).normalized(QString::NormalizationForm_D).left(1);
            QStringEncoder again("windows-1252");
            b = again.encode(base);
            // A character that does not decompose gives back itself as its base, and the code page
            // still cannot hold it, so it becomes "?".
            if (again.hasError() || base == QString(c)) b = "?";
        }
        out += b;
    }
    return out;
}

// Keeps the last backslash-separated segment, so "\\SERVIDOR\EPSON\" and "//SERVIDOR/EPSON" both
// give "EPSON", and a blank or all-slash name gives "".
QString shareName(const QString& share)
{
    QString s = share.trimmed();
    s.replace('/', '\\');
    while (s.endsWith('\\')) s.chop(1);
    return s.section('\\', -1);
}

Error failure(const QString& share, const QString& why)
{
    const QString where =
        shareName(share).isEmpty() ? QStringLiteral("na impressora padrão") : "em " + shareName(share);
    return Error(482, QString("Não foi possível imprimir %1: %2").arg(where, why));
}

class SystemRawOutput : public RawOutput {
public:
    void deliver(const QString& share, const QByteArray& data) override
    {
        // Lookup order: the share's own key, then "shares/default", then a folder or a queue
        // depending on printToPdf().
        QString dest = Settings::instance().value(shareKey(share)).trimmed();
        if (dest.isEmpty()) dest = Settings::instance().value("shares/default").trimmed();
        if (dest.isEmpty()) dest = printToPdf() ? QStringLiteral("folder:") : QStringLiteral("queue:");
        const QString kind = dest.section(':', 0, 0).toLower();
        // section(':', 1) keeps everything after the first colon, so "folder:C:/saida" gives
        // "C:/saida", drive colon included.
        const QString target = dest.section(':', 1);
        const QString base = shareName(share).isEmpty() ? QStringLiteral("impressora") : shareName(share);
        if (kind == "queue") toQueue(share, target, data);
        else if (kind == "device") toFile(share, target, data, QIODevice::WriteOnly);
        else if (kind == "file") toFile(share, target, data, QIODevice::WriteOnly | QIODevice::Truncate);
        else if (kind == "folder") {
            const QString path = uniqueFilePath(target.isEmpty() ? outputDir() : target, base, ".txt");
            toFile(share, path, data, QIODevice::WriteOnly | QIODevice::Truncate);
            tellWrittenTo(path);
        } else {
            throw failure(share, "destino \"" + dest + "\" desconhecido nas configurações.");
        }
    }

private:
    static void toFile(const QString& share, const QString& path, const QByteArray& data, QIODevice::OpenMode mode)
    {
        QFile f(path);
        // A short write or a failed flush counts as a failure, so a partly written job is reported
        // rather than passed off as printed.
        if (!f.open(mode) || f.write(data) != data.size() || !f.flush())
            throw failure(share, QDir::toNativeSeparators(path) + " não pôde ser gravado.");
    }

    // A queue that is missing or stopped would keep the job, or lose it, while the user is told it
    // was printed: it is asked first, and again for the reason when lp refuses the job.
    static void toQueue(const QString& share, const QString& queue, const QByteArray& data)
    {
        if (const QString why = queueProblem(queue); !why.isEmpty()) throw failure(share, why);
        // The job title is the share name, or "Orvela" for the default port, and "-o raw" passes
        // the bytes through unfiltered.
        QStringList args{"-o", "raw", "-t", shareName(share).isEmpty() ? "Orvela" : shareName(share)};
        // With no queue named, lp chooses its own default destination.
        if (!queue.isEmpty()) args << "-d" << queue;
        QProcess lp;
        lp.start("lp", args);
        if (!lp.waitForStarted(10000)) throw failure(share, "o comando de impressão (lp) não está disponível.");
        lp.write(data);
        lp.closeWriteChannel();
        if (!lp.waitForFinished(60000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
            QString why = queueProblem(queue);
            // When the queue itself shows no problem, lp's own error text is used as the reason.
            if (why.isEmpty()) why = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
            throw failure(share, why.isEmpty() ? QStringLiteral("a fila de impressão recusou o trabalho.") : why);
        }
    }
};

} // namespace

// Two spellings that share a last segment share a key: "EPSON" and "\\SERVIDOR\epson" both give
// "shares/epson".
QString shareKey(const QString& share)
{
    const QString name = shareName(share).toLower();
    return "shares/" + (name.isEmpty() ? QStringLiteral("default") : name);
}

RawOutput& RawOutput::current()
{
    // Built on first use and kept for the life of the program.
    static SystemRawOutput real;
    return g_installed ? *g_installed : real;
}

void RawOutput::install(RawOutput* r) { g_installed = r; }

RawPrintJob& RawPrintJob::write(const QString& text)
{
    m_data += encode1252(text);
    return *this;
}

RawPrintJob& RawPrintJob::line(const QString& text)
{
    write(text);
    // Every line ends with CR LF, including an empty line(), which gives a blank line.
    m_data += "\r\n";
    return *this;
}

RawPrintJob& RawPrintJob::bytes(const QByteArray& raw)
{
    m_data += raw;
    return *this;
}

void RawPrintJob::send() { RawOutput::current().deliver(m_share, m_data); }

QString RawPrintJob::centred(const QString& text, int width)
{
    // Worked example: "ABC" in 40 columns gives 18.5, which rounds to 18 blanks, while "AB" gives
    // 19.
    const double half = (width - text.size()) / 2.0;
    const int blanks = static_cast<int>(std::nearbyint(half)); // ties to even under the default rounding mode
    // A text wider than the width gives a negative count, which is clamped to no padding.
    return QString(qMax(0, blanks), ' ') + text;
}

} // namespace orv
