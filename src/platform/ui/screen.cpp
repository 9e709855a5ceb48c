#include "platform/ui/screen.h"
#include "platform/db/ownchanges.h"
#include "platform/os/ptbr.h"
#include "platform/ui/room.h"
#include "platform/ui/savenotice.h"
#include "platform/ui/screenregistry.h"
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QShowEvent>
#include <QTextEdit>

namespace orv {

Screen::Screen(const QString& name, const QString& caption, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(name);
    setWindowTitle(caption);
    showBeginningsOfFilledBoxes();
}

namespace {
// Swallows every event sent to a screen being destroyed or to anything it holds. Installed on the application
// afresh as each screen starts to die, it is the first of the application's filters, which run before the
// receiver's own filters and the receiver itself: no filter or handler of the dying screen sees the event.
class SilencedWhileDying : public QObject {
public:
    static void silence(QObject* screen)
    {
        static QPointer<SilencedWhileDying> filter;
        if (!qApp) return;
        if (!filter) filter = new SilencedWhileDying(qApp);
        filter->m_dying << screen;
        qApp->installEventFilter(filter);
    }

protected:
    bool eventFilter(QObject* o, QEvent*) override
    {
        // A screen is held until it is wholly gone: its children are deleted before it stops being a QObject.
        m_dying.removeIf([](const QPointer<QObject>& p) { return p.isNull(); });
        if (m_dying.isEmpty()) {
            qApp->removeEventFilter(this);
            return false;
        }
        for (QObject* p = o; p; p = p->parent())
            if (m_dying.contains(p)) return true;
        return false;
    }

private:
    using QObject::QObject;
    QList<QPointer<QObject>> m_dying;
};
} // namespace

Screen::~Screen()
{
    // The derived classes' members are gone already. The toolkit has yet to hide the window (the focus leaves its
    // box, a list takes a typed text as its choice) and to delete the children (each one's focus leaves it as it
    // goes, its event filters see that): none of it reaches the screen's code. Each object's own destruction
    // still emits `destroyed`, which the toolkit and the windows that close with this one rely on; the screen's
    // filters of the whole application's events see no more of them.
    SilencedWhileDying::silence(this);
    QList<QObject*> all = findChildren<QObject*>();
    all << this;
    for (QObject* o : std::as_const(all)) {
        o->blockSignals(true);
        if (qApp) qApp->removeEventFilter(o);
    }
}

void Screen::runLoad()
{
    if (m_loaded) return;
    m_loaded = true;
    load();
}

void Screen::closeEvent(QCloseEvent* e)
{
    // The program's end asked every screen before it closes them: none asks twice.
    if (!programEnding() && !mayGo()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
    if (e->isAccepted() && !m_keepLoaded && ScreenRegistry::instance().loaded(objectName()) == this) {
        // The next show builds it afresh. The toolkit deletes it once the code that closed it is back in its
        // event loop; deleted from in here, one event deeper, it would go in the first window or message
        // that code opens next (a modal screen's own event loop), under its own button's click.
        ScreenRegistry::instance().forget(objectName());
        setAttribute(Qt::WA_DeleteOnClose);
    }
}

bool Screen::mayGo() { return mayClose() && mayLeaveHeldChanges(this); }

QStringList Screen::storeBeforeEnd() { return storeWithoutAsking() + heldChangesLeft(this); }

void Screen::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous()) startsWhereTheUserTypes(this);
}

bool takesTyping(const QWidget* w)
{
    if (!w || !w->isEnabled() || !w->isVisible()) return false;
    if (auto* line = qobject_cast<const QLineEdit*>(w)) {
        // The text box of a list or a date is the list's or the date's.
        if (auto* combo = qobject_cast<const QComboBox*>(w->parentWidget()); combo && combo->lineEdit() == w)
            return takesTyping(combo);
        if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w->parentWidget())) return takesTyping(spin);
        return !line->isReadOnly();
    }
    if (auto* combo = qobject_cast<const QComboBox*>(w))
        return !combo->isEditable() || !combo->lineEdit()->isReadOnly();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return !spin->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(w)) return !text->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return !plain->isReadOnly();
    return false;
}

bool inSight(const QWidget* w)
{
    if (!w || !w->isVisible()) return false;
    // The control as far as its window and every frame around it show it: a view that scrolls shows
    // part of what it holds, and a control placed past the window's edge is not shown at all.
    QRect shown = w->rect();
    for (const QWidget* c = w; !c->isWindow() && c->parentWidget(); c = c->parentWidget()) {
        shown.translate(c->pos());
        shown &= c->parentWidget()->rect();
    }
    // Its whole width, and its whole height or (a memo taller than the view) its first lines.
    return shown.width() >= w->width() && shown.height() >= std::min(w->height(), 2 * w->fontMetrics().height());
}

bool bringIntoSight(QWidget* w)
{
    if (inSight(w)) return true;
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p); area && area->widget() && area->widget()->isAncestorOf(w)) {
            // The whole control, not only its text cursor (which is all QScrollArea::ensureWidgetVisible shows of
            // a text box): a box half out of view takes typing the user cannot read.
            constexpr int kMargin = 4;
            const QSize view = area->viewport()->size() - QSize(2 * kMargin, 2 * kMargin);
            const QRect r(w->mapTo(area->widget(), QPoint()), w->size().boundedTo(view));
            area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + kMargin, r.height() / 2 + kMargin);
        }
    return inSight(w);
}

void startsWhereTheUserTypes(QWidget* window)
{
    const auto inReach = [window](const QWidget* w) {
        return w->window() == window && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus);
    };
    // Where the toolkit puts the focus as the window opens: the control the screen chose, else the first of the
    // tab order.
    QWidget* focus = window->focusWidget();
    if (!focus)
        for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
            if (inReach(w)) {
                focus = w;
                break;
            }
    // Keys typed at once go where the user sees them.
    if (takesTyping(focus) && bringIntoSight(focus)) return;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (inReach(w) && takesTyping(w) && bringIntoSight(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    // Nothing in sight to type in: the first control in sight, so that nothing typed goes into a box unseen.
    if (focus && inSight(focus) && !takesTyping(focus)) return;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (inReach(w) && inSight(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
}

MaskedBox::MaskedBox(const QString& mask, QWidget* parent) : QLineEdit(parent), m_mask(mask)
{
    m_mask.replace('#', '9');
    setInputMask(m_mask + ";_");
    // The whole mask stays in sight; a date mask makes a date box.
    if (m_mask == QLatin1String("99/99/9999")) setContent(this, Content::Date);
    else keepRoomFor(this, QString(m_mask).replace('9', '0'));
    // Any edit the user makes outside the keyboard (paste from the menu, drop) also ends a kept text.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!m_kept) return;
        unkeep();
        setMaskedText(t);
    });
}

namespace {
// Whether the text has the mask's shape, or the shape of its beginning (a date typed in part): a
// digit or a blank place where the mask has '9', its
// own character elsewhere.
bool fitsMask(const QString& mask, const QString& t)
{
    if (t.size() > mask.size()) return false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (mask[i] == '9') {
            if (!t[i].isDigit() && t[i] != '_' && t[i] != ' ') return false;
        } else if (t[i] != mask[i]) {
            return false;
        }
    }
    return true;
}

// A text of digits and separators in the mask's form when it holds exactly as many digits as the mask has
// places, apart from separators ("50000100", "50.000-100"); empty when it does not.
QString digitsInMask(const QString& mask, const QString& t)
{
    const QString s = t.trimmed();
    static const QRegularExpression digitsAndSeparators("^[0-9 ./-]+$");
    if (!digitsAndSeparators.match(s).hasMatch()) return {};
    QString digits = s;
    digits.remove(QRegularExpression("[^0-9]"));
    if (digits.size() != mask.count('9')) return {};
    QString out = mask;
    for (qsizetype i = 0, d = 0; i < out.size(); ++i)
        if (out[i] == '9') out[i] = digits[d++];
    return out;
}
} // namespace

void MaskedBox::setMaskedText(const QString& t)
{
    unkeep();
    // A date box shows the day the text names, read as the comparison with a stored record reads it, in its own
    // form; a two-digit year that would read as another century is no such form.
    if (isDate()) {
        const QDate day = ptbr::storedDate(t);
        const QString shown =
            day.toString(m_mask.size() == 8 ? QStringLiteral("dd/MM/yy") : QStringLiteral("dd/MM/yyyy"));
        if (day.isValid() && ptbr::storedDate(shown) == day) {
            setText(shown);
            return;
        }
    }
    // The "0" a save stores for nothing is nothing, not a first digit typed.
    if (t.trimmed() == QLatin1String("0")) {
        setText(QString());
        return;
    }
    // Blanks, and a date or code typed in part ("12/05/19__"), as they are.
    if (t.isEmpty() || fitsMask(m_mask, t)) {
        setText(QString(t).remove('_'));
        return;
    }
    const QString formed = isDate() ? QString() : digitsInMask(m_mask, t);
    if (!formed.isEmpty()) setText(formed);
    else keep(t);
}

void MaskedBox::setStoredText(const QString& t)
{
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    // What names a day, or nothing ("0"), is shown as setMaskedText shows it.
    if (t.size() < m_mask.size() && t.contains(digit) && fitsMask(m_mask, t) &&
        ptbr::readStoredDate(t).kind == ptbr::StoredDate::Unreadable) {
        unkeep();
        keep(t);
        return;
    }
    setMaskedText(t);
}

void MaskedBox::clearMask()
{
    unkeep();
    setText(QString());
}

bool MaskedBox::isDate() const
{
    static const QRegularExpression dateMask("^99/99/99(99)?$");
    return dateMask.match(m_mask).hasMatch();
}

bool MaskedBox::isEmpty() const
{
    if (m_kept) return false;
    for (const QChar c : displayText())
        if (c.isLetterOrNumber()) return false;
    return true;
}

void MaskedBox::keep(const QString& t)
{
    m_kept = true;
    m_keptText = t;
    setInputMask(QString());
    setText(t);
}

void MaskedBox::unkeep()
{
    if (!m_kept) return;
    m_kept = false;
    m_keptText.clear();
    setInputMask(m_mask + ";_");
    setText(QString());
}

void MaskedBox::keyPressEvent(QKeyEvent* e)
{
    // The first edit of a kept text starts the box afresh under its mask.
    const bool edits = !e->text().isEmpty() && e->text().at(0).isPrint();
    if (m_kept && (edits || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete ||
                   e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut))) {
        unkeep();
        home(false);
    }
    QLineEdit::keyPressEvent(e);
}

void MaskedBox::toFirstFree()
{
    if (m_kept || hasSelectedText()) return;
    const qsizetype free = displayText().indexOf('_');
    if (free >= 0 && cursorPosition() > free) setCursorPosition(int(free));
}

void MaskedBox::mousePressEvent(QMouseEvent* e)
{
    QLineEdit::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) toFirstFree();
}

void MaskedBox::mouseReleaseEvent(QMouseEvent* e)
{
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) toFirstFree();
}

namespace {
const char* const kShownFields = "orvela_shown_fields";
const char* const kShownTexts = "orvela_shown_texts";
QString shownKey(const QString& field, const QString& box) { return field.toLower() + '\n' + box.toLower(); }
} // namespace

namespace {
LoadedRowSet* g_loadedRowSet = nullptr;
}

LoadedRowSet::LoadedRowSet() : m_outer(g_loadedRowSet) { g_loadedRowSet = this; }
LoadedRowSet::~LoadedRowSet() { g_loadedRowSet = m_outer; }

void setLoadedRow(QWidget* screen, const QSqlRecord& row)
{
    if (!screen) return;
    for (LoadedRowSet* w = g_loadedRowSet; w; w = w->m_outer) w->m_screen = screen;
    // Marked with the moment: a change this program saves after it is told from another workstation's.
    screen->setProperty("orvela_loaded_row", QVariant::fromValue(db::markedLoaded(row)));
    if (!row.isEmpty()) return;
    screen->setProperty(kShownFields, QVariant());
    screen->setProperty(kShownTexts, QVariant());
}

void setLoadedRow(QWidget* screen, const QSqlRecord& row, const QList<ShownField>& shown)
{
    if (!screen) return;
    setLoadedRow(screen, row);
    QStringList fields;
    for (const ShownField& f : shown) fields << shownKey(f.field, f.box);
    QVariantHash texts;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        const QString name = w->objectName().toLower();
        if (!name.isEmpty() && !texts.contains(name)) texts.insert(name, boxText(w));
    }
    screen->setProperty(kShownFields, fields);
    screen->setProperty(kShownTexts, texts);
}

namespace {
// Whether the box reads otherwise than the recorded load left it (true when no load was recorded).
bool changedSinceLoad(QWidget* screen, const QString& box)
{
    const QVariant texts = screen ? screen->property(kShownTexts) : QVariant();
    if (!texts.isValid()) return true;
    const QVariantHash loaded = texts.toHash();
    const auto it = loaded.constFind(box.toLower());
    QWidget* w = findBox(screen, box);
    return it == loaded.constEnd() || !w || boxText(w) != it->toString();
}
} // namespace

bool changeWrites(QWidget* screen, const QString& field, const QString& box)
{
    if (!screen || screen->property(kShownFields).toStringList().contains(shownKey(field, box))) return true;
    return changedSinceLoad(screen, box);
}

bool changesLoadedRow(QWidget* screen, const QString& keyBox)
{
    return screen && screen->property(kShownTexts).isValid() && !changedSinceLoad(screen, keyBox);
}

QSqlRecord loadedRow(const QWidget* screen)
{
    return screen ? screen->property("orvela_loaded_row").value<QSqlRecord>() : QSqlRecord();
}

namespace {
// The first control under `parent` named `name` (case ignored), in the order findChildren lists them; found
// without listing them all, as a print's check asks for each box it compares.
QWidget* firstNamed(const QObject* parent, const QString& name)
{
    for (QObject* o : parent->children()) {
        if (o->isWidgetType() && o->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<QWidget*>(o);
        if (QWidget* w = firstNamed(o, name)) return w;
    }
    return nullptr;
}
} // namespace

QWidget* findBox(QWidget* screen, const QString& name)
{
    if (!screen) return nullptr;
    if (screen->objectName().compare(name, Qt::CaseInsensitive) == 0) return screen;
    return firstNamed(screen, name);
}

QString boxText(QWidget* box)
{
    if (auto* m = qobject_cast<MaskedBox*>(box)) return m->maskedText();
    if (auto* e = qobject_cast<QLineEdit*>(box)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(box)) return c->currentText();
    if (auto* c = qobject_cast<QCheckBox*>(box)) return c->isChecked() ? "1" : "0";
    if (auto* l = qobject_cast<QLabel*>(box)) return l->text();
    if (auto* t = qobject_cast<QPlainTextEdit*>(box)) return t->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(box)) return t->toPlainText();
    if (auto* b = qobject_cast<QAbstractButton*>(box)) return b->text();
    return {};
}

void setBoxText(QWidget* box, const QString& text)
{
    if (auto* m = qobject_cast<MaskedBox*>(box)) m->setMaskedText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(box)) e->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(box)) {
        if (c->isEditable()) c->setEditText(text);
        else c->setCurrentIndex(c->findText(text));
    } else if (auto* c = qobject_cast<QCheckBox*>(box))
        c->setChecked(text == "1" || text.compare("true", Qt::CaseInsensitive) == 0);
    else if (auto* l = qobject_cast<QLabel*>(box)) l->setText(text);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(box)) t->setPlainText(text);
    else if (auto* t = qobject_cast<QTextEdit*>(box)) t->setPlainText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(box)) b->setText(text);
}

QString screenBoxText(const QString& screen, const QString& box)
{
    return boxText(findBox(ScreenRegistry::instance().screen(screen), box));
}

bool setScreenBoxText(const QString& screen, const QString& box, const QString& text)
{
    QWidget* w = findBox(ScreenRegistry::instance().screen(screen), box);
    if (!w) return false;
    setBoxText(w, text);
    return true;
}

void focusNextField(QWidget* window)
{
    QWidget* start = window->focusWidget() ? window->focusWidget() : window;
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        // A widget that hands its focus on (an editable combo's own line edit) is passed over, as Tab does.
        if (w->window() == window && w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

namespace {
// Key preview for one window: Enter goes to the default button when one is set
// and enabled, otherwise it moves the focus on.
class EnterAsTab : public QObject {
public:
    explicit EnterAsTab(QWidget* screen, bool moveFocus = true, bool passOn = false)
        : QObject(screen), m_screen(screen), m_move(moveFocus), m_passOn(passOn)
    {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->window() != m_screen) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        if (m_passOn) {
            if (m_passing) return false;
            // A combo would take Enter on a typed text as a choice from its list: it gets none.
            const bool combo = qobject_cast<QComboBox*>(w) || qobject_cast<QComboBox*>(w->parentWidget());
            m_passing = true;
            if (!combo) QCoreApplication::sendEvent(w, e);
            m_passing = false;
            // Taken here, so that it does not go on to the parents and move the focus again.
            e->accept();
            focusNextField(m_screen);
            return true;
        }
        if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) return false;
        for (QPushButton* b : m_screen->findChildren<QPushButton*>())
            if (b->isDefault() && b->isEnabled()) {
                b->click();
                return true;
            }
        if (!m_move) return false;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            b->click();
            return true;
        }
        focusNextField(m_screen);
        return true;
    }

private:
    QWidget* m_screen;
    bool m_move;
    bool m_passOn;
    bool m_passing = false;
};

// Esc, on any control of the window, closes it.
class EscCloses : public QObject {
public:
    explicit EscCloses(QWidget* screen) : QObject(screen), m_screen(screen) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->window() != m_screen) return false;
        m_screen->close();
        return true;
    }

private:
    QWidget* m_screen;
};
} // namespace

void installEscCloses(QWidget* screen) { new EscCloses(screen); }

namespace {
class TypingReplaces : public QObject {
public:
    // A list takes the keys itself and hands them to its line box directly: both are watched.
    TypingReplaces(QWidget* watched, QLineEdit* box, const QStringList& texts)
        : QObject(box), m_box(box), m_texts(texts)
    {
        watched->installEventFilter(this);
        if (watched != box) box->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool types = !k->text().isEmpty() && k->text().at(0).isPrint() &&
                           !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // Only a text the screen put there: the same text typed by the user is his.
        if (types && !m_box->isModified() && m_texts.contains(m_box->text())) m_box->clear();
        return false;
    }

private:
    QLineEdit* m_box;
    QStringList m_texts;
};
} // namespace

void typingReplaces(QWidget* box, const QStringList& texts)
{
    QLineEdit* e = qobject_cast<QLineEdit*>(box);
    if (auto* c = qobject_cast<QComboBox*>(box)) e = c->lineEdit();
    if (e) new TypingReplaces(box, e, texts);
}

void installEnterAsTab(QWidget* screen) { new EnterAsTab(screen); }
void installEnterAsTabEscCloses(QWidget* screen)
{
    new EnterAsTab(screen);
    installEscCloses(screen);
}
void installEnterSendsTab(QWidget* screen) { new EnterAsTab(screen, true, true); }
void installDefaultButtonOnEnter(QWidget* screen) { new EnterAsTab(screen, false); }

} // namespace orv
