#include "platform/ui/savenotice.h"
#include "platform/db/database.h"
#include "platform/ui/prompter.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace orv {

namespace {
QString late(const QString& end)
{
    return "O " + db::serverInWords() + " demorou a responder, mas a gravação foi confirmada" + end;
}

QString salvo(const NumberWords& w) { return w.rowFeminine ? QStringLiteral("salva") : QStringLiteral("salvo"); }
} // namespace

void sayNumberSaved(const QString& asked, const QString& stored, const NumberWords& w, const QString& title)
{
    const bool wasLate = db::takeLateCommit();
    const QString taken =
        QStringLiteral("%1 %2 %3 foi %4 por outra estação; %5 foi %6 como %2 %7.")
            .arg(w.feminine ? "A" : "O", w.noun, asked, w.feminine ? "ocupada" : "ocupado", w.row, salvo(w), stored);
    QString text;
    if (asked != stored) text = wasLate ? late(". ") + taken : taken;
    else if (wasLate) text = late(QStringLiteral(": %1 foi %2 como %3 %4.").arg(w.row, salvo(w), w.noun, stored));
    if (!text.isEmpty()) MsgBox(text, Buttons::Ok, Icon::Information, title);
}

void sayLateSave(const QString& title)
{
    if (db::takeLateCommit()) MsgBox(late("."), Buttons::Ok, Icon::Information, title);
}

SaveInDoubt::SaveInDoubt(NumberWords words, QString title) : m_words(std::move(words)), m_title(std::move(title)) {}

void SaveInDoubt::setWords(const NumberWords& words, const QString& title)
{
    m_words = words;
    m_title = title;
}

void SaveInDoubt::watch(std::function<QStringList()> shown) { m_shown = std::move(shown); }

SaveInDoubt::Press::Press(SaveInDoubt& doubt) : m_doubt(doubt) { ++m_doubt.m_pressing; }

SaveInDoubt::Press::~Press()
{
    // The press is over: what the screen shows now is what the user saw with the message.
    if (--m_doubt.m_pressing == 0 && m_doubt.m_keptInPress) m_doubt.takeShown();
}

void SaveInDoubt::takeShown()
{
    m_keptInPress = false;
    if (m_kept && m_shown) m_keptShown = m_shown();
}

bool SaveInDoubt::mayStore(const std::function<void(const QString& number)>& stored, const LaterChanges& later)
{
    // A save of another screen whose outcome was not known is that screen's to keep, not this press's.
    db::takeUnsettledSave();
    if (!m_kept) return true;
    switch (db::fateOf(*m_kept)) {
    case db::SaveFate::NotStored: forget(); return true;
    case db::SaveFate::Unknown: MsgBox(stillUnknown().description(), Buttons::Ok, Icon::Warning, m_title); return false;
    case db::SaveFate::Stored: break;
    }
    const QString number = m_kept->saved.toString();
    // What the user changed since the message that the save's outcome was not known stays for the user to store.
    const bool changed = later.hold && m_keptShown && m_shown && *m_keptShown != m_shown();
    forget();
    QString text = QStringLiteral("A gravação anterior foi concluída");
    if (!number.isEmpty() && !m_words.row.isEmpty())
        text += QStringLiteral(": %1 foi %2 como %3 %4").arg(m_words.row, salvo(m_words), m_words.noun, number);
    if (changed)
        text +=
            QStringLiteral(", sem o que foi mudado na tela depois. O que foi mudado continua na tela: ") + later.advice;
    else text += '.';
    MsgBox(text, Buttons::Ok, Icon::Information, m_title);
    if (changed) later.hold(number);
    else if (stored) stored(number);
    return false;
}

void SaveInDoubt::store(const std::function<void()>& save)
{
    try {
        save();
    } catch (...) {
        keep();
        throw;
    }
}

void SaveInDoubt::keep()
{
    auto save = db::takeUnsettledSave();
    if (!save) return;
    m_kept = std::make_shared<db::UnsettledSave>(std::move(*save));
    m_keptShown.reset();
    // Within a press, the screen is read once the press is over.
    m_keptInPress = m_pressing > 0;
    if (!m_keptInPress) takeShown();
}

void SaveInDoubt::forget()
{
    m_kept.reset();
    m_keptShown.reset();
    m_keptInPress = false;
}

Error SaveInDoubt::stillUnknown()
{
    return Error(Error::kConnectionLost, "O " + db::serverInWords() +
                                             " ainda não respondeu se a gravação anterior foi concluída; nada foi "
                                             "gravado de novo. Tente outra vez quando ele voltar a responder.")
        .said();
}

QString SaveInDoubt::clickToStore(const QString& command)
{
    return QStringLiteral("para gravá-lo, clique em %1.").arg(command);
}

namespace {
bool within(const QWidget* w, const QList<QWidget*>& widgets)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (widgets.contains(const_cast<QWidget*>(p))) return true;
    return false;
}
} // namespace

QStringList shownOn(QWidget* screen, const QList<QWidget*>& grids, const QList<QWidget*>& except)
{
    QStringList shown;
    if (!screen) return shown;
    const auto add = [&](const QWidget* w, const QString& text) { shown << w->objectName() + '=' + text; };
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (within(w, except) || !w->isVisibleTo(screen) || !w->isEnabledTo(screen)) continue;
        // A list's or date box's own line is read as the list or the date box.
        if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())) continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (!e->isReadOnly()) add(w, e->text());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            add(w, c->currentText());
        } else if (auto* d = qobject_cast<QAbstractSpinBox*>(w)) {
            if (!d->isReadOnly()) add(w, d->text());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->isCheckable()) add(w, b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            if (!t->isReadOnly()) add(w, t->toPlainText());
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            if (!t->isReadOnly()) add(w, t->toPlainText());
        }
    }
    for (QWidget* g : grids) {
        const auto* view = qobject_cast<QAbstractItemView*>(g);
        const QAbstractItemModel* m = view ? view->model() : nullptr;
        if (!m) continue;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
            add(g, cells.join('|'));
        }
    }
    return shown;
}

} // namespace orv
