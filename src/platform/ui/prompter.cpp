#include "platform/ui/prompter.h"
#include "platform/ui/placement.h"
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

namespace orv {
namespace {

// Dialogs have no parent widget, so that nothing a screen paints or styles behind its own
// controls (a painted background, white labels) reaches them: they keep the normal dialog
// colours. They block the whole program while up, stay above their opener and open centred on it.
class OverOpener : public QObject {
public:
    OverOpener(QDialog* d, QWidget* opener) : QObject(d), m_opener(opener)
    {
        d->setWindowModality(Qt::ApplicationModal);
        d->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            auto* d = static_cast<QWidget*>(o);
            if (m_opener && m_opener->window()->windowHandle() && d->windowHandle())
                d->windowHandle()->setTransientParent(m_opener->window()->windowHandle());
            placeWindow(d, m_opener);
        }
        return false;
    }

private:
    QPointer<QWidget> m_opener;
};

class DialogPrompter : public Prompter {
public:
    int message(const QString& text, Buttons buttons, Icon icon, const QString& title) override
    {
        QMessageBox box;
        new OverOpener(&box, currentOpener());
        box.setWindowTitle(title);
        box.setText(text);
        switch (icon) {
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
        case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        case Icon::None: break;
        }
        struct B {
            QMessageBox::StandardButton b;
            const char* text;
            int answer;
        };
        QList<B> list;
        switch (buttons) {
        case Buttons::Ok: list = {{QMessageBox::Ok, "OK", AnswerOk}}; break;
        case Buttons::OkCancel:
            list = {{QMessageBox::Ok, "OK", AnswerOk}, {QMessageBox::Cancel, "Cancelar", AnswerCancel}};
            break;
        case Buttons::YesNo: list = {{QMessageBox::Yes, "Sim", AnswerYes}, {QMessageBox::No, "Não", AnswerNo}}; break;
        case Buttons::YesNoCancel:
            list = {{QMessageBox::Yes, "Sim", AnswerYes},
                    {QMessageBox::No, "Não", AnswerNo},
                    {QMessageBox::Cancel, "Cancelar", AnswerCancel}};
            break;
        }
        QMessageBox::StandardButtons all;
        for (const B& b : list) all |= b.b;
        box.setStandardButtons(all);
        for (const B& b : list) box.button(b.b)->setText(QString::fromUtf8(b.text));
        // The first button is the default, as the legacy message box made it; none of the
        // questions asks for another.
        box.setDefaultButton(list.first().b);
        const int r = box.exec();
        for (const B& b : list)
            if (r == b.b) return b.answer;
        return buttons == Buttons::YesNo ? AnswerNo : AnswerCancel;
    }
    QString input(const QString& prompt, const QString& title, const QString& def) override
    {
        QInputDialog dialog;
        new OverOpener(&dialog, currentOpener());
        dialog.setWindowTitle(title);
        dialog.setLabelText(prompt);
        dialog.setTextValue(def);
        dialog.setOkButtonText("OK");
        dialog.setCancelButtonText("Cancelar");
        return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
    }
    QString openFile(const QString& title, const QString& folder, const QString& filter) override
    {
        return file(title, folder, filter, QFileDialog::AcceptOpen);
    }
    QString saveFile(const QString& title, const QString& folder, const QString& filter) override
    {
        return file(title, folder, filter, QFileDialog::AcceptSave);
    }

private:
    static QString file(const QString& title, const QString& folder, const QString& filter,
                        QFileDialog::AcceptMode mode)
    {
        QFileDialog dialog(nullptr, title, folder, filter);
        new OverOpener(&dialog, currentOpener());
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // A file to be replaced is asked about by the caller, through this prompter, once: the dialog
        // would ask a second time, and before the caller has added its extension.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().first();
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
