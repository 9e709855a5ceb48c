// Start-up times: process start to login window shown, and login press to main window shown,
// each beside a bare Qt Widgets program started the same way (bench_bare_window, a separate
// executable linked with Qt Widgets alone, timed on the same monotonic clock), in pairs.
// Run with QT_QPA_PLATFORM=offscreen.
//
//   bench_startup [runs]        (default 15 runs of each, after 2 warm-up runs)
#include "lib/measure.h"
#include "platform/db/database.h"
#include "platform/os/password.h"
#include "platform/os/settings.h"
#include "platform/ui/screenregistry.h"
#include "shell/frmlogin.h"
#include "shell/usersfile.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>

using namespace orv;

namespace {

const char* kUser = "BENCH";
const char* kPassword = "senha-bench";

qint64 nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}
double ms(qint64 ns) { return double(ns) / 1e6; }

// Calls a handler the first time a named top-level window is painted.
class PaintWatch : public QObject {
public:
    std::map<QString, std::function<void()>> handlers;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
            auto it = handlers.find(o->objectName());
            if (it != handlers.end()) {
                auto f = std::move(it->second);
                handlers.erase(it);
                QTimer::singleShot(0, f);
            }
        }
        return false;
    }
};

void report(qint64 toMain, qint64 toLogin, qint64 loginToMain, qint64 check = 0)
{
    std::printf("%.3f %.3f %.3f %.3f\n", ms(toMain), ms(toLogin), ms(loginToMain), ms(check));
    std::fflush(stdout);
}

// The program's own start-up, as src/app/main.cpp runs it, with a user already in the users file.
int childOrvela(int argc, char** argv, qint64 t0, qint64 atMain, const QString& root)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvela");
    QApplication::setApplicationVersion("10.2");
    Settings::instance().set("data_root", root);
    PaintWatch watch;
    app.installEventFilter(&watch);
    qint64 toLogin = 0, t1 = 0;
    watch.handlers["frmlogin"] = [&] {
        toLogin = nowNs() - t0;
        auto* login = ScreenRegistry::instance().get<FrmLogin>("frmlogin");
        login->TXTNOME->setText(kUser);
        login->txtSenha->setText(kPassword);
        t1 = nowNs();
        login->cmdOK->click();
    };
    watch.handlers["MDIPrincipal2"] = [&] {
        const qint64 loginToMain = nowNs() - t1;
        // The press checked the password once; the same check again, for the share it takes.
        const auto row = shell::findUser(kUser);
        const qint64 c0 = nowNs();
        shell::passwordOk(*row, kPassword);
        report(atMain - t0, toLogin, loginToMain, nowNs() - c0);
        QApplication::exit(0);
    };

    try {
        db::open(DataFile::Users);
        if (!shell::anyUser()) return 2;
    } catch (const Error&) {
        return 3;
    }
    ScreenRegistry::instance().show("frmlogin", ShowMode::Modeless);
    return app.exec();
}

struct Sample {
    double toMain, toLogin, loginToMain, check;
};

bool runChild(const QString& kind, const QString& root, Sample& out)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardErrorFile(QProcess::nullDevice());
    const qint64 t0 = nowNs();
    if (kind == "bare")
        p.start(QFileInfo(QCoreApplication::applicationFilePath()).dir().filePath("bench_bare_window"),
                {QString::number(t0)});
    else p.start(QCoreApplication::applicationFilePath(), {"--child", kind, QString::number(t0), root});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s run failed (exit %d)\n", qPrintable(kind), p.exitCode());
        return false;
    }
    const QStringList f = QString::fromLatin1(p.readAllStandardOutput()).simplified().split(' ');
    if (f.size() != 4) return false;
    out = {f[0].toDouble(), f[1].toDouble(), f[2].toDouble(), f[3].toDouble()};
    return true;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int parent(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 15;
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    Settings::instance().set("data_root", dir.path());

    // A users file with one user, hashed as the program hashes, and the main file already made,
    // as on any start after the first.
    shell::createUser(kUser, "USUARIO DE MEDICAO", kPassword, kPassword, shell::rightNames());
    db::open(DataFile::Main);
    db::closeAll();
    // Opening an existing main file, migration check included, as the login does once per run.
    std::vector<double> reopen;
    for (int i = 0; i < 15; ++i) {
        const qint64 r0 = nowNs();
        db::open(DataFile::Main);
        reopen.push_back(ms(nowNs() - r0));
        db::closeAll();
    }

    std::vector<double> oMain, oLogin, oNext, oCheck, oNextNoPw, mMain, mLogin, mNext;
    for (int i = -2; i < runs; ++i) {
        Sample o{}, m{};
        // Alternate which goes first so neither always meets a warmer cache.
        const bool orvelaFirst = i % 2 == 0;
        if (orvelaFirst && !runChild("orvela", dir.path(), o)) return 1;
        if (!runChild("bare", dir.path(), m)) return 1;
        if (!orvelaFirst && !runChild("orvela", dir.path(), o)) return 1;
        if (i < 0) continue;
        oMain.push_back(o.toMain), oLogin.push_back(o.toLogin), oNext.push_back(o.loginToMain);
        oCheck.push_back(o.check), oNextNoPw.push_back(o.loginToMain - o.check);
        mMain.push_back(m.toMain), mLogin.push_back(m.toLogin), mNext.push_back(m.loginToMain);
    }

    std::vector<double> oTotal, oOwn, mOwn;
    for (size_t i = 0; i < oLogin.size(); ++i) {
        oTotal.push_back(oLogin[i] + oNext[i]);
        oOwn.push_back(oLogin[i] - oMain[i]);
        mOwn.push_back(mLogin[i] - mMain[i]);
    }
    const double bareStart = median(mLogin);
    bench::Table t;
    t.add("process start -> main()", median(oMain), median(mMain), "(loading libraries)", true);
    t.addRatio("process start -> login window shown", median(oLogin), bareStart, 1.5);
    t.add("  main() -> login window shown", median(oOwn), median(mOwn), "", true);
    t.addRatio("login press -> main window shown (vs the bare start)", median(oNext), bareStart, 1.5);
    t.add("login press -> main window shown (added wait)", median(oNext), median(mNext), "under 100 ms",
          median(oNext) < 100);
    t.addRatio("process start -> main window shown (OK pressed at once)", median(oTotal), bareStart, 1.5);
    t.add("  of which the password check (argon2id, 19 MiB, 2 passes)", median(oCheck), 0, "", true);
    t.add("  the rest (main window built, data file opened, painted)", median(oNextNoPw), median(mNext), "", true);
    t.add("    of which opening the main file (migration check)", median(reopen), 0, "(in the bench's process)", true);
    t.print(QString("%1 paired runs, platform %2").arg(runs).arg(qgetenv("QT_QPA_PLATFORM").constData()),
            "the bare Qt program (bench_bare_window, Qt Widgets alone): its process start -> first window "
            "shown for the ratios, its press -> second window for the waits");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const qint64 atMain = nowNs();
    if (argc >= 5 && QByteArray(argv[1]) == "--child") {
        const QByteArray kind = argv[2];
        const qint64 t0 = QByteArray(argv[3]).toLongLong();
        if (kind == "orvela") return childOrvela(argc, argv, t0, atMain, QString::fromLocal8Bit(argv[4]));
        return 2;
    }
    return parent(argc, argv);
}
