#pragma once
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace orv {

enum class ShowMode { Modeless, Modal };

// Runs a modal show; the real one waits until the window is hidden, the test double runs a script.
class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    virtual void runModal(QWidget* screen, const QString& name) = 0;
    static ModalRunner& current();
    static void install(ModalRunner* r); // nullptr restores the real one
};

// The window is application-modal until it is next hidden, then takes back its own modality.
void modalUntilHidden(QWidget* window);

// Each screen exists once per run: created on first use by its name (case ignored), kept until it
// is unloaded, shown modally or modelessly. Screens of other subsystems are reached only here.
class ScreenRegistry {
public:
    using Factory = std::function<QWidget*()>;
    static ScreenRegistry& instance();

    // Static registration of a screen class; see ORVELA_SCREEN.
    static bool add(const QString& name, Factory f);
    bool has(const QString& name) const;
    QStringList names() const;

    // The loaded screen, loading it hidden when needed; nullptr when the program has no such screen.
    QWidget* screen(const QString& name);
    template <class T> T* get(const QString& name) { return qobject_cast<T*>(screen(name)); }
    QWidget* loaded(const QString& name) const;
    bool isLoaded(const QString& name) const { return loaded(name) != nullptr; }

    // Shows the screen; a screen already shown is brought to the front. Returns false when unknown.
    bool show(const QString& name, ShowMode mode);
    void unload(const QString& name);
    // The screen closes for good: the next show builds it afresh; its closing deletes it.
    void forget(const QString& name);

    // Tests: a stand-in under a name (an empty one: the program lacks that screen), and a clean
    // slate between tests.
    void overrideFactory(const QString& name, Factory f);
    void reset();

private:
    ScreenRegistry() = default;
    static QHash<QString, Factory>& factories();
    QHash<QString, Factory> m_overrides;
    QHash<QString, QPointer<QWidget>> m_instances;
};

// The current run ends, as the user asked, unless a screen keeps it open: every screen on view is asked first,
// as closing it asks (what was typed and not stored, what a document still owes), and one whose question is
// answered No keeps the program open with every screen as it was, that one brought to the front. Whether the
// program ends (the real one exits the process and does not return; the test double records it).
bool endProgram();
// The current run ends with no way back (the limit of wrong passwords, the payroll's lock left): no screen is asked,
// as no answer could be acted on. Each screen on view stores what it can as it goes; what some could not store is
// named in one message, with what to do; then the program ends as endProgram ends it (the test double records it
// and returns).
void endProgramWithoutWayBack();
// Every window on view is closed, each whatever another one answered.
void closeEveryWindow();
// While the program's end closes its screens, which have all agreed to go.
bool programEnding();
void installProgramEnd(std::function<void()> handler); // empty restores the real one

} // namespace orv

#define ORVELA_CONCAT2(a, b) a##b
#define ORVELA_CONCAT(a, b) ORVELA_CONCAT2(a, b)
#define ORVELA_SCREEN(Name, Class)                                                                                     \
    static const bool ORVELA_CONCAT(orvela_screen_, __COUNTER__) =                                                     \
        ::orv::ScreenRegistry::add(QStringLiteral(Name), [] { return static_cast<QWidget*>(new Class); })
