#include "support/doubles.h"
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace orv::test {

int ScriptedPrompter::message(const QString& text, Buttons b, Icon i, const QString& title)
{
    if (duringNextQuestion && (b == Buttons::YesNo || b == Buttons::YesNoCancel))
        std::exchange(duringNextQuestion, nullptr)();
    calls.push_back({"message", text, title, i, b});
    if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    return (b == Buttons::YesNo || b == Buttons::YesNoCancel) ? AnswerYes : AnswerOk;
}

QString ScriptedPrompter::input(const QString& prompt, const QString& title, const QString& def)
{
    calls.push_back({"input", prompt, title, Icon::None, Buttons::OkCancel});
    if (inputs.empty()) return def;
    const QString t = inputs.front();
    inputs.pop_front();
    return t;
}

QString ScriptedPrompter::openFile(const QString& title, const QString&, const QString&)
{
    calls.push_back({"open", title, title, Icon::None, Buttons::OkCancel});
    if (inputs.empty()) return {};
    const QString t = inputs.front();
    inputs.pop_front();
    return t;
}

QString ScriptedPrompter::saveFile(const QString& title, const QString&, const QString&)
{
    calls.push_back({"save", title, title, Icon::None, Buttons::OkCancel});
    if (inputs.empty()) return {};
    const QString t = inputs.front();
    inputs.pop_front();
    return t;
}

QStringList ScriptedPrompter::texts() const
{
    QStringList t;
    for (const Call& c : calls)
        if (c.kind == "message") t << c.text;
    return t;
}

QString ScriptedPrompter::lastText() const { return calls.empty() ? QString() : calls.back().text; }

void ModalDouble::runModal(QWidget* screen, const QString& name)
{
    shown << name;
    // Shown as the real modal show does (a window on view is shown again): no other window takes
    // input while it is up. The script stands for what the user does in it.
    if (screen->isVisible()) screen->hide();
    modalUntilHidden(screen);
    screen->show();
    const auto f = handlers.value(name.toLower());
    if (!f) return;
    // The script runs in an event loop of its own, as the user acts in the real show's: what the program
    // deleted later before the show is deleted there when the program's would delete it, and no sooner.
    QEventLoop loop;
    const QPointer<QWidget> shownScreen(screen);
    QTimer::singleShot(0, &loop, [&] {
        if (shownScreen) f(shownScreen);
        loop.quit();
    });
    loop.exec();
}

BlockedInput::BlockedInput(QWidget* window) : QObject(window)
{
    window->winId();
    window->windowHandle()->installEventFilter(this);
}

bool BlockedInput::eventFilter(QObject*, QEvent* e)
{
    if (e->type() == QEvent::WindowBlocked) blocked = true;
    if (e->type() == QEvent::WindowUnblocked) blocked = false;
    return false;
}

void userClick(QWidget* control)
{
    QWidget* janela = control->window();
    janela->winId();
    // A tick box or a choice takes a click on its mark or its caption only, as a user clicks it,
    // however wide its layout made it.
    QPoint onIt = control->rect().center();
    const bool radio = qobject_cast<QRadioButton*>(control);
    if (radio || qobject_cast<QCheckBox*>(control)) {
        QStyleOptionButton opt;
        opt.initFrom(control);
        opt.text = static_cast<QAbstractButton*>(control)->text();
        onIt =
            control->style()
                ->subElementRect(radio ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect, &opt, control)
                .center();
    }
    const QPointF local = control->mapTo(janela, onIt);
    const QPointF global = control->mapToGlobal(onIt);
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, local, local, global, Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(janela->windowHandle(), &e);
    }
}

namespace {
void keyOf(QWidget* window, int key, const QString& text)
{
    window->winId();
    for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(t, key, Qt::NoModifier, text);
        QApplication::sendEvent(window->window()->windowHandle(), &e);
    }
}
} // namespace

void userKey(QWidget* window, int key) { keyOf(window, key, QString()); }

void userTypes(QWidget* window, const QString& text)
{
    for (const QChar c : text) keyOf(window, c.toUpper().unicode(), QString(c));
}

} // namespace orv::test
