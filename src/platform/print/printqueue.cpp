#include "platform/print/printqueue.h"
#include <QProcess>
#include <QProcessEnvironment>

namespace orv {
namespace {

struct Answer {
    bool started = false;
    int code = -1;
    QString out;
};

// The lp tools answer in the user's language; in the C locale their answers read the same everywhere.
Answer lpstat(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C");
    env.insert("LANG", "C");
    p.setProcessEnvironment(env);
    p.start("lpstat", args);
    Answer a;
    if (!p.waitForStarted(10000)) return a;
    a.started = true;
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(1000);
        return a;
    }
    a.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    a.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    return a;
}

// "printer X disabled since ... -\n\tSem papel" -> "Sem papel". The scheduler's own texts ("Paused",
// "Rejecting Jobs") only restate the state in English; the reason an operator typed is kept.
QString reasonOf(const QString& out)
{
    const QString reason = out.section('\n', 1, 1).trimmed();
    if (reason.contains("backend errors", Qt::CaseInsensitive))
        return QStringLiteral("a impressora não respondeu; confira se está ligada e conectada");
    for (const char* own : {"Paused", "Rejecting Jobs", "reason unknown"})
        if (reason.compare(QLatin1String(own), Qt::CaseInsensitive) == 0) return {};
    return reason;
}

QString withReason(const QString& what, const QString& reason)
{
    return reason.isEmpty() ? what + "." : what + " (" + reason + ").";
}

} // namespace

QString queueProblem(const QString& name)
{
    QString queue = name.trimmed();
    if (queue.isEmpty()) {
        const Answer d = lpstat({"-d"});
        if (!d.started) return {};
        const QString prefix = "system default destination: ";
        if (d.out.startsWith(prefix)) queue = d.out.mid(prefix.size()).section('\n', 0, 0).trimmed();
    }
    // Without a scheduler every queue looks missing: that is asked only then.
    const auto unknown = [](const QString& missing) {
        return lpstat({"-r"}).out.contains("not running")
                   ? QStringLiteral("o serviço de impressão (CUPS) não está em execução.")
                   : missing;
    };
    if (queue.isEmpty()) return unknown("não há uma fila de impressão padrão.");
    const QString named = "a fila de impressão \"" + queue + "\"";
    const Answer p = lpstat({"-p", queue});
    if (!p.started) return {};
    if (p.code != 0 || !p.out.startsWith("printer ")) return unknown(named + " não existe.");
    if (p.out.section('\n', 0, 0).contains(" disabled since"))
        return withReason(named + " está parada", reasonOf(p.out));
    const Answer a = lpstat({"-a", queue});
    if (a.out.section('\n', 0, 0).contains(" not accepting"))
        return withReason(named + " não está aceitando trabalhos", reasonOf(a.out));
    return {};
}

} // namespace orv
