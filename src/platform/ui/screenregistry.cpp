#include "platform/ui/screenregistry.h"
#include "platform/db/database.h"
#include "platform/ui/placement.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screen.h"
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <algorithm>
#include <utility>
#include <cstdlib>

namespace orv {
namespace {

class WaitUntilHidden : public QObject {
public:
    WaitUntilHidden(QWidget* w, QEventLoop* loop) : m_loop(loop) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Minimising hides the window only to the eye (a spontaneous hide): it is still up, and modal.
        if (e->type() == QEvent::Hide && !e->spontaneous()) m_loop->quit();
        return false;
    }

private:
    QEventLoop* m_loop;
};

class RealModalRunner : public ModalRunner {
public:
    void runModal(QWidget* w, const QString&) override
    {
        QPointer<QWidget> guard(w);
        const Qt::WindowModality before = w->windowModality();
        QWidget* opener = currentOpener();
        if (w->isVisible()) w->hide();
        w->setWindowModality(Qt::ApplicationModal);
        placeWindow(w, opener);
        QEventLoop loop;
        WaitUntilHidden watch(w, &loop);
        QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
        w->show();
        w->raise();
        w->activateWindow();
        loop.exec();
        if (guard) {
            guard->removeEventFilter(&watch);
            guard->setWindowModality(before);
        }
    }
};

// Application-modal until the window is next hidden, then as it was.
class ModalWhileShown : public QObject {
public:
    static constexpr const char* kName = "modalAteOcultar";
    explicit ModalWhileShown(QWidget* w) : QObject(w), m_before(w->windowModality())
    {
        setObjectName(kName);
        w->setWindowModality(Qt::ApplicationModal);
        w->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A minimised window is still up: taking its modality back then would leave it among the
        // toolkit's modal windows once closed, and every other window without input.
        if (e->type() == QEvent::Hide && !e->spontaneous()) {
            static_cast<QWidget*>(o)->setWindowModality(m_before);
            o->removeEventFilter(this);
            setObjectName(QString());
            deleteLater();
        }
        return false;
    }

private:
    Qt::WindowModality m_before;
};

// Closes the window when the window that opened it closes (is hidden by the program, or goes away).
class ClosesWithOpener : public QObject {
public:
    static constexpr const char* kName = "fechaComAbridor";
    ClosesWithOpener(QWidget* w, QWidget* opener) : QObject(w), m_window(w), m_opener(opener)
    {
        setObjectName(kName);
        opener->installEventFilter(this);
        connect(opener, &QObject::destroyed, this, &ClosesWithOpener::close);
    }
    ~ClosesWithOpener() override
    {
        if (m_opener) m_opener->removeEventFilter(this);
    }
    // Now opened by another window (or by none).
    static void watch(QWidget* w, QWidget* opener)
    {
        delete w->findChild<ClosesWithOpener*>(kName, Qt::FindDirectChildrenOnly);
        if (opener) new ClosesWithOpener(w, opener);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A window the user minimises is hidden by the window system, not closed.
        if (o == m_opener && e->type() == QEvent::Hide && !e->spontaneous()) close();
        return false;
    }

private:
    void close()
    {
        if (m_window && m_window->isVisible()) m_window->close();
    }
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_opener;
};

ModalRunner* g_modal = nullptr;
std::function<void()> g_end;
bool g_ending = false;

// The screens on view, the one in front first, then by name: the order their questions come in.
QList<QPointer<Screen>> screensOnView()
{
    QList<Screen*> rest;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<Screen*>(w); s && s->isVisible()) rest << s;
    std::sort(rest.begin(), rest.end(), [](const Screen* a, const Screen* b) {
        return a->objectName().compare(b->objectName(), Qt::CaseInsensitive) < 0;
    });
    QList<QPointer<Screen>> out;
    for (QWidget* front : {QApplication::activeModalWidget(), QApplication::activeWindow()})
        if (auto* s = qobject_cast<Screen*>(front); s && rest.removeOne(s)) out << s;
    for (Screen* s : std::as_const(rest)) out << s;
    return out;
}

QString key(const QString& name) { return name.toLower(); }

// A window of the owner's own (its parent, or further up): the toolkit never blocks it for the owner.
bool ownedBy(const QWidget* w, const QWidget* owner)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (p == owner) return true;
    return false;
}
} // namespace

ModalRunner& ModalRunner::current()
{
    static RealModalRunner real;
    return g_modal ? *g_modal : real;
}
void ModalRunner::install(ModalRunner* r) { g_modal = r; }

void modalUntilHidden(QWidget* w)
{
    if (!w->findChild<QObject*>(ModalWhileShown::kName, Qt::FindDirectChildrenOnly)) new ModalWhileShown(w);
}

ScreenRegistry& ScreenRegistry::instance()
{
    static ScreenRegistry r;
    return r;
}

QHash<QString, ScreenRegistry::Factory>& ScreenRegistry::factories()
{
    static QHash<QString, Factory> f;
    return f;
}

bool ScreenRegistry::add(const QString& name, Factory f)
{
    factories().insert(key(name), std::move(f));
    return true;
}

bool ScreenRegistry::has(const QString& name) const
{
    // An empty stand-in stands for a screen the program lacks.
    if (const auto it = m_overrides.find(key(name)); it != m_overrides.end()) return bool(*it);
    return factories().contains(key(name));
}

QStringList ScreenRegistry::names() const
{
    QStringList n = factories().keys();
    for (const QString& k : m_overrides.keys())
        if (!n.contains(k)) n << k;
    n.sort();
    return n;
}

QWidget* ScreenRegistry::loaded(const QString& name) const
{
    const auto it = m_instances.find(key(name));
    return it == m_instances.end() ? nullptr : it->data();
}

QWidget* ScreenRegistry::screen(const QString& name)
{
    if (QWidget* w = loaded(name)) return w;
    const QString k = key(name);
    Factory f = m_overrides.value(k, factories().value(k));
    if (!f) return nullptr;
    // A server that does not answer while the screen reads its lists is waited for and told once.
    const db::OneWaitForServer once;
    QWidget* w = f();
    if (w->objectName().isEmpty()) w->setObjectName(name);
    m_instances.insert(k, w);
    if (auto* s = qobject_cast<Screen*>(w)) s->runLoad();
    return w;
}

bool ScreenRegistry::show(const QString& name, ShowMode mode)
{
    // The opening waits once for a server that does not answer; what the user does in a modal screen
    // meets it afresh.
    const db::OneWaitForServer once;
    QWidget* w = screen(name);
    if (!w) return false;
    if (!w->isVisible()) {
        // In front of the window that opened it; a window working for it closes with it.
        QWidget* opener = standInFrontOf(w, currentOpener());
        if (auto* s = qobject_cast<Screen*>(w); s && s->closesWithOpener()) ClosesWithOpener::watch(w, opener);
    }
    // A screen already on view is only brought to the front, whatever the mode asked.
    if (mode == ShowMode::Modal && !w->isVisible()) {
        const db::OneWaitForServer::Paused inUse;
        ModalRunner::current().runModal(w, name);
    } else {
        if (!w->isVisible()) {
            // Over a modal window it would show but take no input until that window closed: it
            // becomes the modal window on top instead, as the report preview does.
            // A window the modal one owns takes input already and stays without modality.
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && w->windowModality() == Qt::NonModal && !ownedBy(w, modal)) modalUntilHidden(w);
            placeWindow(w, currentOpener());
        }
        w->show();
        w->raise();
        w->activateWindow();
    }
    return true;
}

void ScreenRegistry::unload(const QString& name)
{
    const QPointer<QWidget> w = m_instances.take(key(name));
    if (w) {
        w->hide();
        w->deleteLater();
    }
}

void ScreenRegistry::forget(const QString& name) { m_instances.remove(key(name)); }

void ScreenRegistry::overrideFactory(const QString& name, Factory f) { m_overrides.insert(key(name), std::move(f)); }

void ScreenRegistry::reset()
{
    // Taken out first: a window deleted here may close another one, which would unload it.
    const QHash<QString, QPointer<QWidget>> all = std::exchange(m_instances, {});
    for (const QPointer<QWidget>& w : all) delete w.data();
    m_overrides.clear();
}

void closeEveryWindow()
{
    // Unlike QApplication::closeAllWindows, a window that stays (the payroll lock) does not keep the ones after
    // it from closing, and from storing what they store as they close.
    QList<QPointer<QWidget>> janelas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow() && w->isVisible()) janelas << w;
    for (const QPointer<QWidget>& w : janelas)
        if (w && w->isVisible()) w->close();
}

namespace {
// The end itself, every screen having let go.
void endNow()
{
    if (g_end) {
        g_end();
        g_ending = false;
        return;
    }
    closeEveryWindow();
    // The data files close while everything that uses them is still there; their server sessions end
    // with a goodbye rather than a dropped socket.
    db::closeAll();
    std::exit(0);
}
} // namespace

bool endProgram()
{
    if (g_ending) return true;
    // Nothing goes until every screen on view has let go: a No keeps them all as they are.
    for (const QPointer<Screen>& s : screensOnView()) {
        if (!s || !s->isVisible() || s->mayGo()) continue;
        // Where the user goes on: the screen that asked (unless it went while asking).
        if (s) {
            s->raise();
            s->activateWindow();
        }
        return false;
    }
    g_ending = true;
    endNow();
    return true;
}

void endProgramWithoutWayBack()
{
    if (g_ending) return;
    // From here no screen asks: each stores what it can, and what it cannot is said once, before they go.
    g_ending = true;
    QStringList left;
    for (const QPointer<Screen>& s : screensOnView())
        if (s && s->isVisible()) left << s->storeBeforeEnd();
    if (!left.isEmpty())
        MsgBox("O sistema será encerrado sem gravar tudo o que estava nas telas abertas. " + left.join(' '),
               Buttons::Ok, Icon::Warning, "Sistema");
    endNow();
}

bool programEnding() { return g_ending; }

void installProgramEnd(std::function<void()> handler) { g_end = std::move(handler); }

} // namespace orv
