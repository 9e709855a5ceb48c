#pragma once
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include <QMap>
#include <QStringList>
#include <deque>
#include <functional>

namespace orv::test {

// Records every message and answers from a script; with no scripted answer a question
// gets its first button (OK / Yes).
class ScriptedPrompter : public Prompter {
public:
    struct Call {
        QString kind; // "message", "input", "open", "save"
        QString text;
        QString title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
    };
    std::vector<Call> calls;
    std::deque<int> answers;    // for message()
    std::deque<QString> inputs; // for input(), openFile(), saveFile()
    // Runs once while the next question is up (another workstation acting meanwhile).
    std::function<void()> duringNextQuestion;

    int message(const QString& text, Buttons b, Icon i, const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& def) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& folder, const QString& filter) override;

    QStringList texts() const; // the texts of every message so far
    QString lastText() const;
    const Call& last() const { return calls.back(); }
    void clear() { calls.clear(); }
};

// Modal shows run a scripted handler (by screen name, case ignored) instead of waiting; the window
// stays application-modal until it is hidden, so that input to other windows is blocked as by a
// real modal show.
class ModalDouble : public ModalRunner {
public:
    QStringList shown; // names in order
    QMap<QString, std::function<void(QWidget*)>> handlers;
    void on(const QString& name, std::function<void(QWidget*)> f) { handlers.insert(name.toLower(), std::move(f)); }
    void runModal(QWidget* screen, const QString& name) override;
};

// Whether the toolkit holds a window's input back for a modal window, from now on: it tells the
// window when that starts and stops, and drops the window system's input to it meanwhile.
class BlockedInput : public QObject {
public:
    explicit BlockedInput(QWidget* window);
    bool blocked = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// A left click on the control, or a key, given to its window as the window system gives it: a modal
// window that blocks that window keeps the input from it, as for the user.
void userClick(QWidget* control);
void userKey(QWidget* window, int key);
// The text typed key by key into the control that has the focus in that window.
void userTypes(QWidget* window, const QString& text);

} // namespace orv::test
