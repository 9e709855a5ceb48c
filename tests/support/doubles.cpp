#include "support/doubles.h"
#include <QWidget>

namespace orv::test {

int ScriptedPrompter::message(const QString& text, Buttons b, Icon i, const QString& title)
{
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
    screen->show();
    if (auto f = handlers.value(name.toLower())) f(screen);
}

} // namespace orv::test
