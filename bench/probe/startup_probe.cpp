// A Qt generic plugin that bench_startup loads into the program itself and into the bare program
// (QT_QPA_GENERIC_PLUGINS=orvelaprobe, QT_PLUGIN_PATH at build/bench/probe): each starts as a user
// starts it, and the probe only watches and presses. It notes the first paint of the login window,
// types the bench user's name and password into it and presses OK, notes the first paint of the
// main window and of its picture area (the main window complete), then prints, on one line:
//   ms from process start to the application made, to the login window painted, from the press
//   to the main window painted, from the press to the main window complete
// and ends the program. Process start is ORVELA_PROBE_T0 (CLOCK_MONOTONIC ns); the user and
// password are ORVELA_PROBE_USER and ORVELA_PROBE_PASSWORD (a bench user in a temporary folder).
// Under callgrind (--collect-atstart=no) it counts from the press on and writes the counts at the
// main window painted ("painted") and complete ("complete").
#include "../bare/monotonic.h"
#include <QApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

namespace {

qint64 nowNs() { return monotonicNs(); }

class Probe : public QObject {
public:
    Probe() : m_t0(qEnvironmentVariable("ORVELA_PROBE_T0").toLongLong()), m_made(nowNs()) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        const QString name = w->objectName();
        // Each moment is taken once the paint it follows is done.
        if (!m_seen[0] && w->isWindow() && name == "frmlogin") {
            m_seen[0] = true;
            QTimer::singleShot(0, this, [this, w] {
                m_login = nowNs();
                press(w);
            });
        } else if (m_pressed && !m_seen[1] && w->isWindow() && name == "MDIPrincipal2") {
            m_seen[1] = true;
            QTimer::singleShot(0, this, [this] {
                m_main = nowNs();
                CALLGRIND_DUMP_STATS_AT("painted");
            });
        } else if (m_seen[1] && !m_seen[2] && name == "Picture2") {
            m_seen[2] = true;
            QTimer::singleShot(0, this, [this] {
                m_complete = nowNs();
                CALLGRIND_DUMP_STATS_AT("complete");
                finish();
            });
        }
        return false;
    }

private:
    void press(QWidget* login)
    {
        auto* name = login->findChild<QLineEdit*>("TXTNOME");
        auto* password = login->findChild<QLineEdit*>("txtSenha");
        auto* ok = login->findChild<QPushButton*>("cmdOK");
        if (!name || !password || !ok) {
            std::fprintf(stderr, "login window without its boxes\n");
            QCoreApplication::exit(4);
            return;
        }
        name->setText(qEnvironmentVariable("ORVELA_PROBE_USER"));
        password->setText(qEnvironmentVariable("ORVELA_PROBE_PASSWORD"));
        m_pressed = nowNs();
        CALLGRIND_TOGGLE_COLLECT;
        ok->click();
    }
    void finish()
    {
        const auto ms = [](qint64 ns) { return double(ns) / 1e6; };
        std::printf("%.3f %.3f %.3f %.3f\n", ms(m_made - m_t0), ms(m_login - m_t0), ms(m_main - m_pressed),
                    ms(m_complete - m_pressed));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    qint64 m_t0, m_made, m_login = 0, m_pressed = 0, m_main = 0, m_complete = 0;
    bool m_seen[3] = {false, false, false}; // login, main window, picture area painted
};

} // namespace

class StartupProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "startup_probe.json")
public:
    QObject* create(const QString& key, const QString&) override
    {
        if (key.compare("orvelaprobe", Qt::CaseInsensitive) != 0) return nullptr;
        auto* probe = new Probe;
        QCoreApplication::instance()->installEventFilter(probe);
        return probe;
    }
};

#include "startup_probe.moc"
