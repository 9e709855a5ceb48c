#include "platform/ui/prompter.h"
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace orv {
namespace {

class DialogPrompter : public Prompter {
public:
    int message(const QString& text, Buttons buttons, Icon icon, const QString& title) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(title);
        box.setText(text);
        switch (icon) {
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
        case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        case Icon::None: break;
        }
        struct B { QMessageBox::StandardButton b; const char* text; int answer; };
        QList<B> list;
        switch (buttons) {
        case Buttons::Ok: list = {{QMessageBox::Ok, "OK", AnswerOk}}; break;
        case Buttons::OkCancel: list = {{QMessageBox::Ok, "OK", AnswerOk}, {QMessageBox::Cancel, "Cancelar", AnswerCancel}}; break;
        case Buttons::YesNo: list = {{QMessageBox::Yes, "Sim", AnswerYes}, {QMessageBox::No, "Não", AnswerNo}}; break;
        case Buttons::YesNoCancel:
            list = {{QMessageBox::Yes, "Sim", AnswerYes}, {QMessageBox::No, "Não", AnswerNo},
                    {QMessageBox::Cancel, "Cancelar", AnswerCancel}};
            break;
        }
        QMessageBox::StandardButtons all;
        for (const B& b : list) all |= b.b;
        box.setStandardButtons(all);
        for (const B& b : list) box.button(b.b)->setText(QString::fromUtf8(b.text));
        const int r = box.exec();
        for (const B& b : list)
            if (r == b.b) return b.answer;
        return buttons == Buttons::YesNo ? AnswerNo : AnswerCancel;
    }
    QString input(const QString& prompt, const QString& title, const QString& def) override
    {
        bool ok = false;
        const QString t = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, def, &ok);
        return ok ? t : QString();
    }
    QString openFile(const QString& title, const QString& folder, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
    }
    QString saveFile(const QString& title, const QString& folder, const QString& filter) override
    {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, folder, filter);
    }
};

Prompter* g_installed = nullptr;
} // namespace

Prompter& Prompter::current()
{
    static DialogPrompter real;
    return g_installed ? *g_installed : real;
}

void Prompter::install(Prompter* p) { g_installed = p; }

} // namespace orv
