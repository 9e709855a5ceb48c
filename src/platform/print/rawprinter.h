#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

namespace orv {

// Plain text for a text printer share (40-column slips, cheques, labels): lines encoded in
// Windows-1252 and ended by CR LF; control bytes (ESC/P codes such as ESC SO) pass through.
// The share is named as the legacy program named it ("GENERICO", "\\SERVIDOR\EPSON"); an
// empty name is the default printer's port.
class RawPrintJob {
public:
    explicit RawPrintJob(QString share) : m_share(std::move(share)) {}
    RawPrintJob& line(const QString& text = {});
    RawPrintJob& write(const QString& text);
    RawPrintJob& bytes(const QByteArray& raw);
    const QByteArray& data() const { return m_data; }
    const QString& share() const { return m_share; }
    // Hands the job to the share's destination; a failure is an orv::Error (482).
    void send();

    // Layout helpers of the slips: a text preceded by (width - length) / 2 blanks, halves
    // rounded to the even number; a line of one character.
    static QString centred(const QString& text, int width = 40);
    static QString rule(QChar c, int width = 40) { return QString(width, c); }

private:
    QString m_share;
    QByteArray m_data;
};

// Where raw jobs go. The system's one reads the destination of each share from the settings
// ([shares] section): "queue:NAME" (a print queue in raw mode), "device:/dev/usb/lp0",
// "file:/path/name.txt" (replaced by each job), "folder:/path" (a new file per job).
class RawOutput {
public:
    virtual ~RawOutput() = default;
    virtual void deliver(const QString& share, const QByteArray& data) = 0;
    static RawOutput& current();
    static void install(RawOutput* r); // nullptr restores the system's
};

// The settings key of a share: "\\SERVIDOR\EPSON" -> "shares/epson"; the default port -> "shares/default".
QString shareKey(const QString& share);

// Test double: keeps every job's bytes.
class CapturingRawOutput : public RawOutput {
public:
    struct Job {
        QString share;
        QByteArray data;
    };
    std::vector<Job> jobs;
    void deliver(const QString& share, const QByteArray& data) override { jobs.push_back({share, data}); }
};

} // namespace orv
