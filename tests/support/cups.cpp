/*
 * Runs print queues of the test process on a private CUPS scheduler. These are a PDF queue whose
 * jobs land as PostScript files in a temporary folder, extra PDF queues with A4 margins, and a raw
 * queue whose device is a socket this process listens on. instance builds the single object on
 * first use. The constructor points this process and the lp tools at the scheduler, starts the
 * listener thread and creates the queues with lpadmin. A global gtest environment deletes the
 * object after the tests, so its destructor removes the queues and stops the thread. The listener
 * thread and the test thread share the list of raw jobs under a mutex, and m_stop tells the thread
 * to finish.
 */
#include "support/cups.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orv::test {

namespace {

const char* const kCupsPdfDriver = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
PrintQueues* g_queues = nullptr;

// The queues go with the test process, while the application still runs.
class RemoveQueues : public ::testing::Environment {
public:
    void TearDown() override
    {
        // The destructor runs here, after the last test, removing the queues made and joining the
        // listener thread.
        delete g_queues;
        g_queues = nullptr;
    }
};
// Registering during static initialization makes gtest call TearDown once all tests are done.
[[maybe_unused]] auto* const g_remove = ::testing::AddGlobalTestEnvironment(new RemoveQueues);

} // namespace

QString PrintQueues::unavailable()
{
    // This is checked first, so a missing scheduler is reported even when the driver is also
    // absent.
    if (qEnvironmentVariable("ORVELA_TEST_CUPS_SERVER").isEmpty())
        return "no private print scheduler (scripts/test.sh starts one)";
    if (!QFile::exists(kCupsPdfDriver)) return "printer-driver-cups-pdf is not installed";
    return {};
}

PrintQueues& PrintQueues::instance()
{
    // Created lazily and kept until the environment's TearDown deletes it.
    if (!g_queues) g_queues = new PrintQueues;
    return *g_queues;
}

QString PrintQueues::tool(const QString& program, const QStringList& args, int* exitCode)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child takes the scheduler from the environment variable directly, so this works even
    // before the constructor sets CUPS_SERVER for this process.
    env.insert("CUPS_SERVER", qEnvironmentVariable("ORVELA_TEST_CUPS_SERVER"));
    // The C locale keeps lpstat's lines untranslated, in the form pendingJobs parses.
    env.insert("LC_ALL", "C");
    p.setProcessEnvironment(env);
    p.start(program, args);
    const bool done = p.waitForFinished(60000);
    // A run that times out after 60 s or crashes reports -1; otherwise the program's own exit code
    // is reported. The output, stdout and stderr merged, is returned in both cases.
    if (exitCode) *exitCode = done && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAll());
}

PrintQueues::PrintQueues()
{
    // Every lp tool and the printer support of this process ask the private scheduler only;
    // the default printer is this process's PDF queue.
    qputenv("CUPS_SERVER", qgetenv("ORVELA_TEST_CUPS_SERVER"));
    // The process id in the queue names keeps the queues of separate test processes on one
    // scheduler apart.
    const QString pid = QString::number(QCoreApplication::applicationPid());
    m_pdfQueue = "orvela_pdf_" + pid;
    m_rawQueue = "orvela_raw_" + pid;
    qputenv("LPDEST", m_pdfQueue.toUtf8());
    qputenv("PRINTER", m_pdfQueue.toUtf8());
    // The scheduler writes the PDF queue's file as its own user.
    QFile::setPermissions(m_dir.path(), QFile::Permissions(0x7777));

    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Leaving the port at 0 in a{} lets the system pick a free port on loopback; getsockname then
    // reads which one it chose.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&a), len) != 0 ||
        ::listen(m_listener, 8) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ADD_FAILURE() << "no socket on 127.0.0.1 for the raw queue";
        // Returning here starts no listener thread and creates no queues.
        return;
    }
    m_port = ntohs(a.sin_port);
    // The listener runs before the raw queue exists, so the port is already open when the
    // scheduler sends the first job.
    m_thread = std::thread([this] { listen(); });

    int code = 0;
    // Poppler's cairo renderer keeps the text of embedded TrueType fonts readable in the PostScript.
    const QString pdf = tool("lpadmin",
                             {"-p", m_pdfQueue, "-v", "file://" + QDir(m_dir.path()).filePath("saida.ps"), "-P",
                              kCupsPdfDriver, "-o", "pdftops-renderer-default=pdftocairo", "-E"},
                             &code);
    if (code != 0) ADD_FAILURE() << "lpadmin: " << pdf.toStdString();
    // The raw queue gets no driver, so its jobs reach the socket as they were sent.
    const QString raw =
        tool("lpadmin", {"-p", m_rawQueue, "-v", QString("socket://127.0.0.1:%1").arg(m_port), "-E"}, &code);
    if (code != 0) ADD_FAILURE() << "lpadmin: " << raw.toStdString();
}

PrintQueues::~PrintQueues()
{
    // Removing the queues before stopping the thread leaves no queue sending to a socket that
    // nobody reads.
    tool("lpadmin", {"-x", m_pdfQueue});
    tool("lpadmin", {"-x", m_rawQueue});
    for (const QString& q : m_marginQueues) tool("lpadmin", {"-x", q});
    // The thread sees the flag within one 100 ms poll and returns. The listening socket is closed
    // only after the join, so the thread never polls a closed descriptor.
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_listener >= 0) ::close(m_listener);
}

// A network printer's port: each connection brings one job, ended when the sender closes its side.
void PrintQueues::listen()
{
    while (!m_stop) {
        pollfd p{m_listener, POLLIN, 0};
        // The 100 ms timeout makes the loop look at m_stop about ten times a second.
        if (::poll(&p, 1, 100) <= 0) continue;
        const int c = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) continue;
        QByteArray job;
        char buf[4096];
        for (;;) {
            pollfd q{c, POLLIN, 0};
            // A quiet connection is waited on until the sender closes it. Only a stop ends the job
            // early, and the bytes received so far are still stored.
            if (::poll(&q, 1, 100) == 0) {
                if (m_stop) break;
                continue;
            }
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            // A result of 0 means the sender closed its side, which ends the job; an error also
            // ends it.
            if (n <= 0) break;
            job.append(buf, n);
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Each connection adds one entry, even an empty one, in order of arrival.
            m_raw.push_back(job);
        }
        // Closing tells the sender the job is done; the scheduler then marks it completed.
        ::close(c);
    }
}

QString PrintQueues::pdfQueueWithMargins(double left, double top, double right, double bottom)
{
    // The name is the first queue's name with the margins appended, so the same margins return the
    // same queue. For example, margins 36, 72, 18, 54 give "<pdf queue>_36_72_18_54".
    const QString queue = QString("%1_%2_%3_%4_%5").arg(m_pdfQueue).arg(left).arg(top).arg(right).arg(bottom);
    if (m_marginQueues.contains(queue)) return queue;
    // The driver of the first queue, with the printable area of A4 (left, bottom, right, top from
    // the sheet's lower-left corner, in points) inside the margins.
    QFile driver(kCupsPdfDriver);
    if (!driver.open(QIODevice::ReadOnly)) ADD_FAILURE() << "cannot read " << kCupsPdfDriver;
    QString ppd = QString::fromLatin1(driver.readAll());
    const QString area = "*ImageableArea A4/A4: \"0 0 595 842\"";
    if (!ppd.contains(area)) ADD_FAILURE() << "the driver has no A4 printable area to change";
    ppd.replace(area,
                QString("*ImageableArea A4/A4: \"%1 %2 %3 %4\"").arg(left).arg(bottom).arg(595 - right).arg(842 - top));
    const QString ppdPath = QDir(m_dir.path()).filePath(queue + ".ppd");
    QFile out(ppdPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(ppd.toLatin1()) < 0)
        ADD_FAILURE() << "cannot write " << ppdPath.toStdString();
    out.close();
    int code = 0;
    // Each margin queue writes its own <queue>.ps file, which pdf(queue) looks for.
    const QString answer = tool("lpadmin",
                                {"-p", queue, "-v", "file://" + QDir(m_dir.path()).filePath(queue + ".ps"), "-P",
                                 ppdPath, "-o", "pdftops-renderer-default=pdftocairo", "-E"},
                                &code);
    if (code != 0) ADD_FAILURE() << "lpadmin: " << answer.toStdString();
    // Recorded so the destructor removes the queue and later calls with the same margins reuse it.
    m_marginQueues << queue;
    return queue;
}

void PrintQueues::clear()
{
    // Removes the PostScript and PDF files of every queue, margin queues included, so pdf() finds
    // nothing until a new job arrives.
    for (const QString& f : QDir(m_dir.path()).entryList({"*.ps", "*.pdf"}, QDir::Files))
        QFile::remove(QDir(m_dir.path()).filePath(f));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_raw.clear();
}

QStringList PrintQueues::pendingJobs(const QString& queue)
{
    QStringList jobs;
    for (const QString& line : tool("lpstat", {"-o", queue}).split('\n', Qt::SkipEmptyParts))
        if (line.startsWith(queue + "-")) jobs << line.section(' ', 0, 0);
    return jobs;
}

bool PrintQueues::waitIdle(const QString& queue, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    // Asks lpstat every 100 ms. The timeout is checked only between asks, so the wait can run over
    // by one lpstat run.
    while (!pendingJobs(queue).isEmpty()) {
        if (t.elapsed() > timeoutMs) return false;
        QThread::msleep(100);
    }
    return true;
}

// What cups-pdf does with the PostScript its driver makes: Ghostscript's pdfwrite.
QString PrintQueues::pdf(const QString& queue)
{
    const QDir dir(m_dir.path());
    // An empty name or the first queue's name maps to "saida", the file that queue's device
    // writes. Margin queues use their own name.
    const QString name = queue.isEmpty() || queue == m_pdfQueue ? QStringLiteral("saida") : queue;
    // No PostScript file means no job arrived since the last clear.
    if (!QFile::exists(dir.filePath(name + ".ps"))) return {};
    int code = 0;
    const QString out = tool("gs",
                             {"-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pdfwrite",
                              "-sOutputFile=" + dir.filePath(name + ".pdf"), dir.filePath(name + ".ps")},
                             &code);
    // A failed conversion fails the test, and the function returns an empty path.
    if (code != 0) ADD_FAILURE() << "gs: " << out.toStdString();
    return code == 0 ? dir.filePath(name + ".pdf") : QString();
}

std::vector<QByteArray> PrintQueues::rawJobs()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returned by value, so the caller holds a copy made under the lock while the thread may keep
    // adding jobs.
    return m_raw;
}

void PrintQueues::stop(const QString& queue, const QString& reason)
{
    // With no reason, cupsdisable runs on the queue alone; otherwise -r passes the reason the
    // scheduler shows for the stopped queue.
    tool("cupsdisable", reason.isEmpty() ? QStringList{queue} : QStringList{"-r", reason, queue});
}

void PrintQueues::start(const QString& queue) { tool("cupsenable", {queue}); }

} // namespace orv::test
