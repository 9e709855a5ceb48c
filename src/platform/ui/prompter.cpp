#include "platform/ui/prompter.h"
#include "platform/os/legacypaths.h"
#include "platform/ui/placement.h"
#include <QApplication>
#include <algorithm>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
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
        if (e->type() != QEvent::Show) return false;
        auto* d = static_cast<QWidget*>(o);
        // The dialog lays itself out for the show first: a message box wraps its text and takes its
        // size only then. Placed before, its text on one line was fitted into the room as a window
        // that scrolls (no button in sight), or centred at a width it then left.
        o->event(e);
        wideEnoughForTitle(d);
        if (m_opener && m_opener->window()->windowHandle() && d->windowHandle())
            d->windowHandle()->setTransientParent(m_opener->window()->windowHandle());
        placeWindow(d, m_opener);
        return true;
    }

private:
    // The window system writes the title in the dialog's own title bar, beside the window's icon and its
    // three buttons, and cuts a title the bar has no room for ("Vove… zarev"): the dialog is at least as
    // wide as its title in bold, those four and the room the bar leaves around the title (each about as wide
    // as the bar is high) and the frame's sides, as far as the area allows.
    void wideEnoughForTitle(QWidget* d) const
    {
        const QString title = d->windowTitle().trimmed();
        if (title.isEmpty()) return;
        QFont bold = QApplication::font();
        bold.setBold(true);
        const QFontMetrics fm(bold);
        // Not yet framed, the dialog takes the frame its opener has.
        const QMargins frame = windowFrame(m_opener ? m_opener->window() : d);
        const int bar = std::max({frame.top(), fm.height() + 8, 24});
        const int room = availableArea(d).width() - frame.left() - frame.right();
        const int need = qMin(fm.horizontalAdvance(title) + 5 * bar + frame.left() + frame.right(), room);
        const int more = need - d->width();
        if (more <= 0) return;
        if (auto* box = qobject_cast<QMessageBox*>(d)) {
            // A message box takes its size afresh from its layout at every layout request: its row of buttons
            // asks for the room.
            if (auto* buttons = box->findChild<QWidget*>(QStringLiteral("qt_msgbox_buttonbox"))) {
                buttons->setMinimumWidth(buttons->width() + more);
                QEvent request(QEvent::LayoutRequest);
                QCoreApplication::sendEvent(box, &request);
            }
            return;
        }
        d->setMinimumWidth(need);
        d->resize(need, d->height());
    }
    QPointer<QWidget> m_opener;
};

// A file dialog tells file types by name alone. Telling them by content opens every file it lists:
// in the data folder that closes a second descriptor on a data file, and with it the locks the
// data layer holds (see isDataFile). Icons come from the type too, never from the file.
class TypesByName : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override { return icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo& info) const override
    {
        if (info.isDir()) return "Pasta";
        return info.suffix().isEmpty() ? QString("Arquivo") : "Arquivo " + info.suffix().toUpper();
    }
};

// Sizes and dates in the Brazilian form: the file system model writes them in the system's own
// locale, English on a system set to C.
class BrazilianColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != 1 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
        if (index.column() == 3) return brasil.toString(files->lastModified(source), "dd/MM/yyyy HH:mm");
        return files->isDir(source)
                   ? QString()
                   : brasil.formattedDataSize(files->size(source), 1, QLocale::DataSizeTraditionalFormat);
    }
};

// Where a file dialog opens: the folder asked for (and the name proposed for a file to save), unless
// that folder is the data root or does not exist; then the user's home.
struct StartingPlace {
    QString folder, name;
};
StartingPlace startingPlace(const QString& asked, bool saving)
{
    const QFileInfo info(asked);
    StartingPlace at{info.isDir() ? asked : info.absolutePath(), info.isDir() || !saving ? QString() : info.fileName()};
    if (asked.isEmpty() || !QFileInfo(at.folder).isDir() || isDataRoot(at.folder))
        at.folder = isDataRoot(QDir::homePath()) ? QDir::rootPath() : QDir::homePath();
    return at;
}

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
        const bool saving = mode == QFileDialog::AcceptSave;
        TypesByName types; // outlives the dialog's model
        // The system's own dialog tells types by content: none is ever made.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        for (;;) {
            // Made in its start folder: made without one, it begins listing the last folder visited
            // (the data folder, maybe) before the types come by name.
            const StartingPlace at = startingPlace(folder, saving);
            QFileDialog dialog(nullptr, title, at.folder, filter);
            // A file to be replaced is asked about by the caller, through this prompter, once: the
            // dialog would ask a second time, and before the caller has added its extension.
            dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontUseCustomDirectoryIcons |
                              QFileDialog::DontConfirmOverwrite);
            dialog.setIconProvider(&types);
            // The places beside the list: the computer, the user's home (a home that is the root
            // itself would show as a folder named "/"), and the folder the PDFs and exports go to.
            QList<QUrl> lugares{QUrl(QStringLiteral("file:"))};
            if (QDir(QDir::homePath()) != QDir::root()) lugares << QUrl::fromLocalFile(QDir::homePath());
            if (const QString saida = outputDir(); !isDataRoot(saida)) lugares << QUrl::fromLocalFile(saida);
            dialog.setSidebarUrls(lugares);
            dialog.setProxyModel(new BrazilianColumns(&dialog));
            new OverOpener(&dialog, currentOpener());
            dialog.setAcceptMode(mode);
            dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
            if (!at.name.isEmpty()) dialog.selectFile(at.name);
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
            const QString chosen = dialog.selectedFiles().first();
            if (!isDataFile(chosen)) return chosen;
            // Reading or writing it here would ruin the data the program is working on.
            MsgBox(dataFileRefused(chosen) + " Escolha outro arquivo.", Buttons::Ok, Icon::Warning, title);
        }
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
