#include "platform/ui/savenotice.h"
#include "platform/db/database.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screen.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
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

// "A", "A e B", "A, B e C".
QString inWords(const QStringList& items)
{
    if (items.size() < 2) return items.value(0);
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + items.last();
}

// What a box holds that the user can change, as its own kind keeps it; none for a widget that is no box (a
// list's or date box's own line is read as the list or the date box, the toolkit's own parts not at all).
std::optional<SaveInDoubt::BoxContent> contentOf(QWidget* w)
{
    if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) return std::nullopt;
    if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
        return std::nullopt;
    if (auto* m = qobject_cast<MaskedBox*>(w)) return SaveInDoubt::BoxContent{w, m->maskedText(), m->isModified()};
    if (auto* e = qobject_cast<QLineEdit*>(w)) return SaveInDoubt::BoxContent{w, e->text(), e->isModified()};
    if (auto* c = qobject_cast<QComboBox*>(w))
        return SaveInDoubt::BoxContent{w, c->isEditable() ? QVariant(c->currentText()) : QVariant(c->currentIndex())};
    if (auto* d = qobject_cast<QDateTimeEdit*>(w)) return SaveInDoubt::BoxContent{w, d->dateTime()};
    if (auto* d = qobject_cast<QAbstractSpinBox*>(w)) return SaveInDoubt::BoxContent{w, d->text()};
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable())
        return SaveInDoubt::BoxContent{w, b->isChecked()};
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return SaveInDoubt::BoxContent{w, t->toPlainText()};
    if (auto* t = qobject_cast<QTextEdit*>(w)) return SaveInDoubt::BoxContent{w, t->toPlainText()};
    return std::nullopt;
}

QList<SaveInDoubt::BoxContent> contentsOf(QWidget* screen)
{
    QList<SaveInDoubt::BoxContent> all;
    if (!screen) return all;
    for (QWidget* w : screen->findChildren<QWidget*>())
        if (auto c = contentOf(w)) all << *c;
    return all;
}

// The box holds what it held: as the user left it, typed or chosen.
void giveBack(const SaveInDoubt::BoxContent& c)
{
    QWidget* w = c.box;
    if (!w) return;
    if (auto* m = qobject_cast<MaskedBox*>(w)) {
        m->setMaskedText(c.value.toString());
        m->setModified(c.modified);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(c.value.toString());
        e->setModified(c.modified);
    } else if (auto* b = qobject_cast<QComboBox*>(w)) {
        if (b->isEditable()) b->setEditText(c.value.toString());
        else b->setCurrentIndex(c.value.toInt());
    } else if (auto* d = qobject_cast<QDateTimeEdit*>(w)) {
        d->setDateTime(c.value.toDateTime());
    } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
        if (QLineEdit* line = s->findChild<QLineEdit*>()) line->setText(c.value.toString());
        s->interpretText();
    } else if (auto* k = qobject_cast<QAbstractButton*>(w)) {
        k->setChecked(c.value.toBool());
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        t->setPlainText(c.value.toString());
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->setPlainText(c.value.toString());
    }
}
} // namespace

// A change a screen holds that it said it keeps: the screen, how its record was saved, and whether it still holds it.
struct SaveInDoubt::HeldChange {
    QPointer<QWidget> screen;
    std::function<QSqlRecord()> current; // the screen's loaded row now
    QSqlRecord row;                      // as it held the record
    std::function<bool()> keeps;         // given by the screen instead
    bool storedBySave = false;           // the screen's next save stores it
    QString saved;                       // "este lançamento foi salvo como Lançamento Nº 12"
    QString advice;
    QString title;

    bool held() const { return screen && (keeps ? keeps() : current() == row); }
};

namespace {
std::vector<std::weak_ptr<SaveInDoubt::HeldChange>>& heldChanges()
{
    static std::vector<std::weak_ptr<SaveInDoubt::HeldChange>> all;
    std::erase_if(all, [](const auto& w) { return w.expired(); });
    return all;
}

QList<std::shared_ptr<SaveInDoubt::HeldChange>> heldOn(QWidget* screen)
{
    QList<std::shared_ptr<SaveInDoubt::HeldChange>> on;
    for (const auto& w : heldChanges())
        if (auto c = w.lock(); c && screen && c->screen == screen->window() && c->held()) on << c;
    return on;
}

// After "Não", the step that stores the change: "clique em Não e depois em Alterar." from the advice "para gravá-lo,
// clique em Alterar.", "clique em Não e depois pressione F3." from "para gravá-lo, pressione F3.", the advice whole
// after "clique em Não; depois, " otherwise.
QString stepsAfterNo(const QString& advice)
{
    const QString toStore = QStringLiteral("para gravá-lo, "), click = QStringLiteral("clique em ");
    if (!advice.startsWith(toStore)) return QStringLiteral("clique em Não; depois, ") + advice;
    const QString step = advice.mid(toStore.size());
    if (step.startsWith(click)) return QStringLiteral("clique em Não e depois em ") + step.mid(click.size());
    return QStringLiteral("clique em Não e depois ") + step;
}
} // namespace

bool mayLeaveHeldChanges(QWidget* screen)
{
    for (const auto& c : heldOn(screen))
        if (MsgBox(QStringLiteral("O que foi mudado na tela depois que %1 ainda não foi gravado. Para gravá-lo agora, "
                                  "%2 Sair sem gravá-lo?")
                       .arg(c->saved, stepsAfterNo(c->advice)),
                   Buttons::YesNo, Icon::Question, c->title) != AnswerYes)
            return false;
    return true;
}

QStringList heldChangesLeft(QWidget* screen)
{
    QStringList left;
    for (const auto& c : heldOn(screen)) {
        QString tela = c->screen->windowTitle().trimmed();
        if (tela.isEmpty()) tela = c->screen->objectName();
        left << QStringLiteral("O que foi mudado em %1 depois que %2 não foi gravado; ao abrir o sistema de novo, "
                               "faça essa mudança outra vez.")
                    .arg(tela, c->saved);
    }
    return left;
}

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

void SaveInDoubt::watchBoxes(QWidget* screen, std::function<QSqlRecord()> loaded)
{
    m_screen = screen;
    m_loaded = std::move(loaded);
}

QSqlRecord SaveInDoubt::loadedNow() const { return m_loaded ? m_loaded() : loadedRow(m_screen); }

SaveInDoubt::Press::Press(SaveInDoubt& doubt) : m_doubt(doubt)
{
    // The window the user pressed the save in, before any message of the press takes the front.
    if (m_doubt.m_pressing++ == 0) m_doubt.m_pressedIn = QApplication::activeWindow();
}

SaveInDoubt::Press::~Press()
{
    // The press is over: what the screen shows now is what the user saw with the message.
    if (--m_doubt.m_pressing == 0 && m_doubt.m_keptInPress) m_doubt.takeShown();
}

void SaveInDoubt::takeShown()
{
    m_keptInPress = false;
    if (m_kept && m_shown) m_keptShown = m_shown();
    if (m_kept) m_keptBoxes = contentsOf(m_screen);
}

bool SaveInDoubt::mayStore(const std::function<void(const QString& number)>& stored, const LaterChanges& later)
{
    // A save of another screen whose outcome was not known is that screen's to keep, not this press's.
    db::takeUnsettledSave();
    m_heldSaid = false;
    if (!m_kept) {
        // The record found stored is on the screen, with what was changed since: a save would store it again.
        if (!m_held || !m_held->loaded || m_held->savesAgain) return true;
        if (loadedNow() != *m_held->loaded) {
            m_held.reset();
            return true;
        }
        const NumberWords& w = m_held->words;
        QString text = QStringLiteral("Nada foi gravado de novo: ");
        if (!m_held->number.isEmpty() && !w.row.isEmpty()) {
            text += QStringLiteral("%1 já foi %2 como %3 %4, e é %5 que a tela mostra.")
                        .arg(w.row, salvo(w), w.noun, m_held->number, w.rowFeminine ? "ela" : "ele");
        } else {
            text += QStringLiteral("o que a tela mostra já foi salvo.");
        }
        if (!m_held->advice.isEmpty()) text += QStringLiteral(" O que foi mudado continua na tela: ") + m_held->advice;
        MsgBox(text, Buttons::Ok, Icon::Information, m_title);
        m_heldSaid = true;
        return false;
    }
    switch (db::fateOf(*m_kept)) {
    case db::SaveFate::NotStored: forget(); return true;
    case db::SaveFate::Unknown: MsgBox(stillUnknown().description(), Buttons::Ok, Icon::Warning, m_title); return false;
    case db::SaveFate::Stored: break;
    }
    const QString number = m_kept->saved.toString();
    // What the user changed since the message that the save's outcome was not known stays for the user to store.
    const bool changed = later.hold && m_keptShown && m_shown && *m_keptShown != m_shown();
    // Each box changed since, as it reads now; one the advised step does not store is named and shows what was
    // saved.
    QList<BoxContent> changes;
    QStringList notStored;
    if (changed)
        for (const BoxContent& k : std::as_const(m_keptBoxes)) {
            if (!k.box) continue;
            const auto now = contentOf(k.box);
            if (!now || now->value == k.value) continue;
            if (const QString caption = later.notStored ? later.notStored(k.box) : QString(); !caption.isEmpty()) {
                if (!notStored.contains(caption)) notStored << caption;
                continue;
            }
            changes << *now;
        }
    const auto rows = m_kept->rows;
    forget();
    QString text = QStringLiteral("A gravação anterior foi concluída");
    if (!number.isEmpty() && !m_words.row.isEmpty())
        text += QStringLiteral(": %1 foi %2 como %3 %4").arg(m_words.row, salvo(m_words), m_words.noun, number);
    // Only what the advised step cannot store was changed: the screen shows the record as saved, and no advice.
    const bool nothingToStore = changes.isEmpty() && !notStored.isEmpty();
    if (nothingToStore) {
        text += QStringLiteral(", sem o que foi mudado na tela depois. Não é possível gravar assim o que foi mudado "
                               "em %1: a tela volta a mostrar ali o que foi salvo.")
                    .arg(inWords(notStored));
    } else if (changed) {
        text +=
            QStringLiteral(", sem o que foi mudado na tela depois. O que foi mudado continua na tela: ") + later.advice;
        if (!notStored.isEmpty())
            text += QStringLiteral(" Só não é possível gravar assim o que foi mudado em %1: ali a tela volta a mostrar "
                                   "o que foi salvo.")
                        .arg(inWords(notStored));
    } else {
        text += '.';
    }
    MsgBox(text, Buttons::Ok, Icon::Information, m_title);
    if (changed) {
        m_held = Held{number,  m_words,     nothingToStore ? QString() : later.advice, later.savesAgain, rows,
                      changes, std::nullopt};
        const LoadedRowSet given;
        later.hold(number);
        noteHeld(given.screen());
    } else if (stored) {
        stored(number);
    }
    return false;
}

void SaveInDoubt::keptOn(QWidget* screen, std::function<bool()> keeps)
{
    noteHeld(screen);
    if (m_held && m_held->note) m_held->note->keeps = std::move(keeps);
}

void SaveInDoubt::noteHeld(QWidget* given)
{
    if (!m_held || m_held->note || m_held->advice.isEmpty()) return;
    const QPointer<QWidget> screen = m_screen ? m_screen.data() : given ? given : m_pressedIn.data();
    if (!screen) return;
    auto c = std::make_shared<HeldChange>();
    c->screen = screen->window();
    // A screen that neither watches its boxes nor was given the record's row stores the change with its next save.
    c->storedBySave = m_held->savesAgain || (!m_screen && !given);
    c->current = m_loaded ? m_loaded : std::function<QSqlRecord()>([screen] { return loadedRow(screen); });
    c->row = m_held->loaded ? *m_held->loaded : c->current();
    const NumberWords& w = m_held->words;
    c->saved = !m_held->number.isEmpty() && !w.row.isEmpty()
                   ? QStringLiteral("%1 foi %2 como %3 %4").arg(w.row, salvo(w), w.noun, m_held->number)
                   : QStringLiteral("a gravação anterior foi concluída");
    c->advice = m_held->advice;
    c->title = m_title;
    m_held->note = c;
    heldChanges().push_back(c);
}

std::optional<QSqlRecord> SaveInDoubt::storedRow(const QString& name) const
{
    const QList<QSqlRecord> rows = storedRows(name);
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

QList<QSqlRecord> SaveInDoubt::storedRows(const QString& name) const
{
    return m_held ? m_held->rows.value(name) : QList<QSqlRecord>();
}

void SaveInDoubt::heldAsLoaded()
{
    if (!m_held) return;
    // Twice: a box given back may make the screen fill another one given back before it.
    for (int pass = 0; pass < 2; ++pass)
        for (const BoxContent& c : std::as_const(m_held->changes)) {
            const auto now = c.box ? contentOf(c.box) : std::nullopt;
            if (now && now->value != c.value) giveBack(c);
        }
    m_held->changes.clear();
    m_held->loaded = loadedNow();
    if (m_held->note) m_held->note->row = *m_held->loaded;
}

bool SaveInDoubt::refusedAsHeld() const { return m_heldSaid; }

void SaveInDoubt::store(const std::function<void()>& save)
{
    try {
        save();
    } catch (...) {
        keep();
        throw;
    }
    // Where the advice was the save itself, what the screen kept is stored with this save.
    if (m_held && m_held->note && m_held->note->storedBySave) m_held->note.reset();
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
    m_keptBoxes.clear();
    m_held.reset();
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
