#pragma once
#include <QString>

namespace orv {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
// The answers keep the legacy values so they read as in the original code.
enum Answer { AnswerOk = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7 };

// Every message, question, input box and file dialog of the program goes through here.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual int message(const QString& text, Buttons buttons, Icon icon, const QString& title) = 0;
    // The typed text; empty when cancelled, as the legacy input box answered.
    virtual QString input(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    virtual QString openFile(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString saveFile(const QString& title, const QString& folder, const QString& filter) = 0;

    static Prompter& current();
    static void install(Prompter* p); // nullptr restores the real dialogs
};

inline int MsgBox(const QString& text, Buttons b = Buttons::Ok, Icon i = Icon::None,
                  const QString& title = QStringLiteral("ORVELA"))
{
    return Prompter::current().message(text, b, i, title);
}
inline QString InputBox(const QString& prompt, const QString& title = QStringLiteral("ORVELA"), const QString& def = {})
{
    return Prompter::current().input(prompt, title, def);
}

} // namespace orv
