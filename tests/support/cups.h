#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace orv::test {

// The private print scheduler that scripts/test.sh starts (its socket in ORVELA_TEST_CUPS_SERVER),
// with two queues of this test process, made on first use and removed at its end:
// - a PDF queue on the driver of cups-pdf, whose device is a file in a folder of the process: a
//   job arrives there as the PostScript cups-pdf turns into a PDF, and pdf() does that last step;
// - a raw queue whose device is a socket on 127.0.0.1 that this process listens on, as a network
//   slip printer: every connection is one job's bytes.
// The queue of the default printer is the PDF queue (PRINTER, for this process only).
class PrintQueues {
public:
    // Why the print queue tests cannot run here; empty when they can.
    static QString unavailable();
    static PrintQueues& instance();
    ~PrintQueues();

    QString pdfQueue() const { return m_pdfQueue; }
    QString rawQueue() const { return m_rawQueue; }
    // A PDF queue like the first, whose driver prints A4 only inside these margins (in points):
    // its printable area starts at (left, top) from the sheet's corner. Made on first use.
    QString pdfQueueWithMargins(double left, double top, double right, double bottom);
    // Forgets what earlier jobs left: the file of the PDF queue and the raw jobs received.
    void clear();
    // Waits until the queue has no job left to print; false when one is still there after the timeout.
    bool waitIdle(const QString& queue, int timeoutMs = 60000);
    // Jobs of the queue not printed yet.
    QStringList pendingJobs(const QString& queue);
    // The last job of a PDF queue (the first one when empty) as a PDF (empty when none arrived).
    QString pdf(const QString& queue = {});
    // The bytes of every raw job received, in order.
    std::vector<QByteArray> rawJobs();
    // Stops the queue, with the reason an operator gives, and starts it again.
    void stop(const QString& queue, const QString& reason);
    void start(const QString& queue);
    // The output of one of the lp tools (lpstat, lpadmin, cupsdisable, ...) run on the private scheduler.
    static QString tool(const QString& program, const QStringList& args, int* exitCode = nullptr);

private:
    PrintQueues();
    void listen();
    QTemporaryDir m_dir;
    QString m_pdfQueue, m_rawQueue;
    QStringList m_marginQueues;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<QByteArray> m_raw;
    QString m_problem;
};

// Skips the test unless the private print scheduler runs.
#define ORVELA_NEEDS_PRINT_QUEUES()                                                                                    \
    do {                                                                                                               \
        if (const QString why = ::orv::test::PrintQueues::unavailable(); !why.isEmpty())                               \
            GTEST_SKIP() << why.toStdString();                                                                         \
    } while (0)

} // namespace orv::test
