// Start-up times of the real program (build/bin/orvela, a process of its own with its own settings
// file, loading what it loads at start, its translations included), beside a bare Qt Widgets
// program doing the same steps (bench_bare_window, linked with Qt Widgets alone), run in pairs
// whose order alternates (A B, B A). Both are watched from inside by the same Qt generic plugin
// (bench/probe): it notes the login window's first paint, types the bench user's name and password,
// presses OK and notes the main window's first paint and the moment its picture area is painted
// (the window complete). Every process runs on the same few cores (2 by default), as on the small
// office machines the aim is set for. With --callgrind, each program also runs once under callgrind,
// which counts the instructions from the press on: figures other work on the machine does not move.
// Run with QT_QPA_PLATFORM=offscreen. With ORVELA_BENCH_PGHOST (and ORVELA_BENCH_PGUSER, ORVELA_BENCH_PGPORT)
// the program works on a database of that server (bench_startup, made anew), as a workstation of an
// office does.
//
//   bench_startup [runs] [--cpus N] [--callgrind]    (default 15 runs of each after 2 warm-up runs, 2 cores)
#include "bare/monotonic.h"
#include "lib/measure.h"
#include "lib/server.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "shell/usersfile.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sched.h>

using namespace orv;

namespace {

const char* kUser = "BENCH";
const char* kPassword = "senha-bench";

qint64 nowNs() { return monotonicNs(); }

// What the probe prints for one start: ms from process start to the application made, to the
// login window painted, from the press to the main window painted, and to the main window complete.
struct Sample {
    double made, first, next, complete;
};

QProcessEnvironment childEnvironment(const QString& root, qint64 t0)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", QDir(root).filePath("config"));
    env.insert("XDG_DATA_HOME", QDir(root).filePath("data"));
    env.insert("QT_PLUGIN_PATH", QDir(QCoreApplication::applicationDirPath()).filePath("probe"));
    env.insert("QT_QPA_GENERIC_PLUGINS", "orvelaprobe");
    env.insert("ORVELA_PROBE_USER", kUser);
    env.insert("ORVELA_PROBE_PASSWORD", kPassword);
    env.insert("ORVELA_PROBE_T0", QString::number(t0));
    return env;
}

QString programOf(bool bare)
{
    const QDir dir(QCoreApplication::applicationDirPath());
    return bare ? dir.filePath("bench_bare_window") : dir.filePath("../bin/orvela");
}

bool runChild(bool bare, const QString& root, Sample& out)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardErrorFile(QProcess::nullDevice());
    const qint64 t0 = nowNs();
    p.setProcessEnvironment(childEnvironment(root, t0));
    p.start(programOf(bare), {});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s run failed (exit %d)\n", bare ? "bare" : "orvela", p.exitCode());
        return false;
    }
    const QStringList f = QString::fromLatin1(p.readAllStandardOutput()).simplified().split(' ');
    if (f.size() != 4) return false;
    out = {f[0].toDouble(), f[1].toDouble(), f[2].toDouble(), f[3].toDouble()};
    return true;
}

// The instructions each program runs from the press to its main window painted and to complete,
// counted by callgrind (millions): figures the other work on a shared machine does not move.
std::pair<double, double> instructions(bool bare, const QString& root)
{
    // Kept in ORVELA_BENCH_CALLGRIND_DIR when set, for callgrind_annotate.
    QTemporaryDir temporary;
    const QString kept = qEnvironmentVariable("ORVELA_BENCH_CALLGRIND_DIR");
    const QDir out(kept.isEmpty() ? temporary.path() : QDir(kept).filePath(bare ? "bare" : "orvela"));
    QDir().mkpath(out.path());
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardErrorFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setProcessEnvironment(childEnvironment(root, nowNs()));
    p.start("valgrind", {"--tool=callgrind", "--collect-atstart=no", "--callgrind-out-file=" + out.filePath("cg"),
                         programOf(bare)});
    if (!p.waitForFinished(600000)) return {0, 0};
    double painted = 0, complete = 0;
    for (const QString& name : QDir(out.path()).entryList(QDir::Files)) {
        QFile f(QDir(out.path()).filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        QString trigger;
        double summary = 0;
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.startsWith("desc: Trigger:")) trigger = QString::fromLatin1(line);
            if (line.startsWith("summary:")) summary = line.mid(8).trimmed().toDouble() / 1e6;
        }
        if (trigger.contains("painted")) painted = summary;
        if (trigger.contains("complete")) complete = summary;
    }
    return {painted, painted + complete};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// This process and every process it starts on the last `count` cores it may use.
QString pinTo(int count)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return "not pinned";
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &allowed)) cpus.push_back(c);
    if (count <= 0 || count >= int(cpus.size())) return QString("%1 cores").arg(cpus.size());
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    QStringList names;
    for (size_t i = cpus.size() - count; i < cpus.size(); ++i) {
        CPU_SET(cpus[i], &chosen);
        names << QString::number(cpus[i]);
    }
    if (sched_setaffinity(0, sizeof chosen, &chosen) != 0) return "not pinned";
    return QString("%1 cores (%2)").arg(count).arg(names.join(","));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int runs = 15, cpus = 2;
    bool counts = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--cpus" && i + 1 < args.size()) cpus = args[++i].toInt();
        else if (args[i] == "--callgrind") counts = true;
        else runs = std::max(1, args[i].toInt());
    }
    const QString pinned = pinTo(cpus);
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    // The program's own settings file, pointing at a data folder of its own; a user in its users
    // file, hashed as the program hashes, and the main file already made, as on any start after
    // the first.
    const QString root = dir.path();
    QDir().mkpath(QDir(root).filePath("config/orvela"));
    const QString ini = QDir(root).filePath("config/orvela/orvela.ini");
    const bool server = !qEnvironmentVariable("ORVELA_BENCH_PGHOST").isEmpty();
    if (server && !(bench::adminExec("DROP DATABASE IF EXISTS bench_startup WITH (FORCE)") &&
                    bench::adminExec("CREATE DATABASE bench_startup")))
        return 1;
    {
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write("data_root=" + QDir(root).filePath("dados").toUtf8() + "\n");
        if (server)
            f.write(QString("database=postgresql\npg_host=%1\npg_port=%2\npg_user=%3\npg_database=bench_startup\n")
                        .arg(qEnvironmentVariable("ORVELA_BENCH_PGHOST"), qEnvironmentVariable("ORVELA_BENCH_PGPORT"),
                             qEnvironmentVariable("ORVELA_BENCH_PGUSER"))
                        .toUtf8());
    }
    Settings::instance().load(ini);
    shell::createUser(kUser, "USUARIO DE MEDICAO", kPassword, kPassword, shell::rightNames());
    db::open(DataFile::Main);
    db::closeAll();
    // The password check alone, as the press runs it.
    const auto row = shell::findUser(kUser);
    std::vector<double> check;
    for (int i = 0; i < 15; ++i) {
        const qint64 c0 = nowNs();
        shell::passwordOk(*row, kPassword);
        check.push_back((nowNs() - c0) / 1e6);
    }
    db::closeAll();

    if (counts) {
        const auto [oPainted, oComplete] = instructions(false, root);
        const auto [bPainted, bComplete] = instructions(true, root);
        bench::Table c;
        c.add("login press -> main window painted (millions of instructions)", oPainted, bPainted, "", true);
        c.add("login press -> main window complete (millions of instructions)", oComplete, bComplete, "", true);
        c.print("Instructions counted by callgrind, one run of each",
                "the bare Qt program's press -> second window painted");
    }

    std::vector<double> oMade, oLogin, oMain, oComplete, bMain, bFirst, bNext;
    for (int i = -2; i < runs; ++i) {
        Sample o{}, b{};
        const bool programFirst = i % 2 == 0;
        if (programFirst && !runChild(false, root, o)) return 1;
        if (!runChild(true, root, b)) return 1;
        if (!programFirst && !runChild(false, root, o)) return 1;
        if (i < 0) continue;
        oMade.push_back(o.made), oLogin.push_back(o.first), oMain.push_back(o.next), oComplete.push_back(o.complete);
        bMain.push_back(b.made), bFirst.push_back(b.first), bNext.push_back(b.next);
    }
    std::vector<double> oTotal;
    for (size_t i = 0; i < oLogin.size(); ++i) oTotal.push_back(oLogin[i] + oComplete[i]);

    const double bareStart = median(bFirst), bareNext = median(bNext);
    bench::Table t;
    t.add("process start -> application made", median(oMade), median(bMain), "(loading libraries)", true);
    t.addRatio("process start -> login window painted", median(oLogin), bareStart, 1.5);
    t.add("login press -> main window painted (added wait)", median(oMain), bareNext, "under 100 ms",
          median(oMain) < 100);
    t.add("login press -> main window complete (picture area painted)", median(oComplete), bareNext, "under 100 ms",
          median(oComplete) < 100);
    t.add("  of which the password check (argon2id, 19 MiB, 2 passes)", median(check), 0, "", true);
    t.addRatio("process start -> main window complete (OK pressed at once)", median(oTotal), bareStart, 1.5);
    t.print(QString("%1 paired runs of the real program, platform %2, %3, data %4")
                .arg(runs)
                .arg(qgetenv("QT_QPA_PLATFORM").constData(), pinned, server ? "on the server" : "in SQLite files"),
            "the bare Qt program (bench_bare_window, Qt Widgets alone): its process start -> first window "
            "painted for the ratios, its press -> second window painted for the waits");
    return 0;
}
