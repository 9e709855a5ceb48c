// A Qt generic plugin that a test loads into the program itself (QT_QPA_GENERIC_PLUGINS=orvelauser,
// QT_PLUGIN_PATH at the build's probe folder), so that the real executable is used as a user uses it:
// the probe only finds windows and controls by name and presses them. It plays the steps of
// ORVELA_PROBE_STEPS, separated by ";", each waiting (up to 30 s) for what it needs:
//   login                  types ORVELA_PROBE_USER and ORVELA_PROBE_PASSWORD into the login window, OK
//   menu:A>B               the main window's menu entry A, then B (captions without their "&")
//   drop:Window/box        drops the list down until its rows show, then closes it
//   press:Window/caption   the button or toolbar key of that caption in the window
//   answer:caption         the button of that caption in the message box shown, after printing "MESSAGE " and its text
//   type:Window/box=text   the text put into the line box of that name in the window
//   close:Window           the window's close box
//   wait:file              prints "WAITING", then waits until the file exists
// and prints "STEP n" as each step is done and "DONE" after the last; the program then goes on by
// itself. A step that does not find its target prints "PROBE FAILED: step" and ends the process with 3.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

QString bare(QString caption) { return caption.remove('&').trimmed(); }

QWidget* window(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName().compare(name, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

class Probe : public QObject {
public:
    Probe() : m_steps(qEnvironmentVariable("ORVELA_PROBE_STEPS").split(';', Qt::SkipEmptyParts))
    {
        connect(&m_tick, &QTimer::timeout, this, [this] { step(); });
        m_tick.start(25);
        m_clock.start();
    }

private:
    void step()
    {
        if (m_next >= m_steps.size()) return;
        const QString s = m_steps[m_next];
        const QString what = s.section(':', 0, 0), arg = s.section(':', 1);
        if (!play(what, arg)) {
            if (m_clock.elapsed() > 30000) {
                std::printf("PROBE FAILED: %s\n", s.toUtf8().constData());
                std::fflush(stdout);
                std::_Exit(3);
            }
            return;
        }
        std::printf("STEP %lld\n", static_cast<long long>(++m_next));
        if (m_next == m_steps.size()) {
            std::printf("DONE\n");
            m_tick.stop();
        }
        std::fflush(stdout);
        m_clock.restart();
    }

    // True once the step is done; false while what it needs is not there yet.
    bool play(const QString& what, const QString& arg)
    {
        if (what == "login") {
            QWidget* login = window("frmlogin");
            auto* name = login ? login->findChild<QLineEdit*>("TXTNOME") : nullptr;
            auto* password = login ? login->findChild<QLineEdit*>("txtSenha") : nullptr;
            auto* ok = login ? login->findChild<QAbstractButton*>("cmdOK") : nullptr;
            if (!name || !password || !ok) return false;
            name->setText(qEnvironmentVariable("ORVELA_PROBE_USER"));
            password->setText(qEnvironmentVariable("ORVELA_PROBE_PASSWORD"));
            QTimer::singleShot(0, ok, &QAbstractButton::click); // may not return until its window closes
            return true;
        }
        if (what == "menu") return menu(arg.split('>'));
        if (what == "drop") return drop(arg.section('/', 0, 0), arg.section('/', 1));
        if (what == "press") return press(window(arg.section('/', 0, 0)), arg.section('/', 1));
        if (what == "answer") {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !press(box, arg)) return false;
            std::printf("MESSAGE %s\n", box->text().toUtf8().constData());
            return true;
        }
        if (what == "type") {
            const QString target = arg.section('=', 0, 0);
            QWidget* w = window(target.section('/', 0, 0));
            auto* box = w ? w->findChild<QLineEdit*>(target.section('/', 1)) : nullptr;
            if (!box || !box->isEnabled()) return false;
            box->setText(arg.section('=', 1));
            return true;
        }
        if (what == "close") {
            QWidget* w = window(arg);
            if (w) QTimer::singleShot(0, w, &QWidget::close);
            return w;
        }
        if (what == "wait") {
            if (!m_waiting) {
                std::printf("WAITING\n");
                std::fflush(stdout);
                m_waiting = true;
            }
            if (!QFileInfo::exists(arg)) return false;
            m_waiting = false;
            return true;
        }
        std::printf("PROBE FAILED: unknown step %s\n", what.toUtf8().constData());
        std::fflush(stdout);
        std::_Exit(3);
    }

    bool menu(const QStringList& path)
    {
        QWidget* main = window("MDIPrincipal2");
        auto* bar = main ? main->findChild<QMenuBar*>() : nullptr;
        if (!bar || QApplication::activeModalWidget()) return false;
        QList<QAction*> actions = bar->actions();
        for (int i = 0; i < path.size(); ++i) {
            QAction* found = nullptr;
            for (QAction* a : actions)
                if (bare(a->text()) == path[i]) found = a;
            if (!found || !found->isEnabled()) return false;
            if (i + 1 == path.size()) {
                QTimer::singleShot(0, found, &QAction::trigger);
                return true;
            }
            if (!found->menu()) return false;
            actions = found->menu()->actions();
        }
        return false;
    }

    bool drop(const QString& windowName, const QString& boxName)
    {
        QWidget* w = window(windowName);
        auto* box = w ? w->findChild<QComboBox*>(boxName, Qt::FindChildrenRecursively) : nullptr;
        if (!box) return false;
        if (!m_dropped) {
            box->showPopup();
            m_dropped = true;
            return false;
        }
        if (!box->view()->isVisible() || box->count() == 0) return false;
        box->hidePopup();
        m_dropped = false;
        return true;
    }

    static bool press(QWidget* w, const QString& caption)
    {
        if (!w) return false;
        for (auto* b : w->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && bare(b->text()) == caption) {
                QTimer::singleShot(0, b, &QAbstractButton::click);
                return true;
            }
        for (auto* a : w->findChildren<QAction*>())
            if (a->isEnabled() && bare(a->text()) == caption) {
                QTimer::singleShot(0, a, &QAction::trigger);
                return true;
            }
        return false;
    }

    QStringList m_steps;
    qsizetype m_next = 0;
    QTimer m_tick;
    QElapsedTimer m_clock;
    bool m_dropped = false, m_waiting = false;
};

} // namespace

class UserProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "user_probe.json")
public:
    QObject* create(const QString& key, const QString&) override
    {
        if (key.compare("orvelauser", Qt::CaseInsensitive) != 0) return nullptr;
        return new Probe;
    }
};

#include "user_probe.moc"
