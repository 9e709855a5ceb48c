#pragma once
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QSqlRecord>
#include <QString>
#include <QWidget>

class QAbstractButton;

namespace orv {

// A top-level screen of the program. Its load step runs once, right after the registry has
// created and recorded it, so it may already be read by name from elsewhere. Closing a
// screen unloads it (the next show builds it afresh), as the legacy forms did.
class Screen : public QWidget {
    Q_OBJECT
public:
    Screen(const QString& name, const QString& caption, QWidget* parent = nullptr);
    // A screen dies without running its own code on its dead parts: from here, before the toolkit hides the window
    // and deletes what it holds, nothing sent to the screen or to anything it holds goes further (a focus leaving
    // a box, a hide, an event filter's event), none of them emits a signal but `destroyed`, and none of them
    // filters the application's events any more: no handler of the screen runs on members its derived classes
    // have already destroyed.
    ~Screen() override;
    void runLoad();
    // Keeps the screen loaded (hidden) when closed, as the login screen is.
    void setKeepLoadedOnClose(bool keep) { m_keepLoaded = keep; }
    // A window that works for the screen that opened it (a picker writing into it, a dialog
    // filling its list) closes when that screen closes.
    void setClosesWithOpener(bool closes) { m_closesWithOpener = closes; }
    bool closesWithOpener() const { return m_closesWithOpener; }
    // Whether the screen may go now. A screen that holds what the user typed and did not store, or what a
    // document still owes, asks here (its own question) and answers. Closing it asks, however it is closed, and
    // so does the program's end, of every screen on view before any of them goes (see mayGo).
    virtual bool mayClose() { return true; }
    // What closing the screen and the program's end ask: its own question (mayClose), then, while it holds a change
    // it said it keeps (a record held after a save found stored), whether to leave that change unstored.
    bool mayGo();
    // The program ends with no way back (the limit of wrong passwords): nothing asked there could be acted on. The
    // screen stores now what it can of what it holds, and gives what it cannot store as sentences that name it and
    // say what to do, for the one message that end shows; nothing when it stores all it holds.
    QStringList storeBeforeEnd();

protected:
    virtual void load() {}
    // The screen's own part of storeBeforeEnd (a change held is told by the screen base).
    virtual QStringList storeWithoutAsking() { return {}; }
    void closeEvent(QCloseEvent* e) override;
    // Opens with the focus where the user can type (see startsWhereTheUserTypes).
    void showEvent(QShowEvent* e) override;

private:
    bool m_loaded = false;
    bool m_keepLoaded = false;
    bool m_closesWithOpener = false;
};

// A masked edit box whose text keeps the placeholders, as the legacy masked box gave it:
// an untouched date box reads "__/__/____".
//
// A date box shows the day a text put into it names ("1960-02-01", "1/2/1980", "20010304"), read as
// ptbr::readStoredDate reads a stored date, in the mask's form; another box shows a code of exactly as many digits
// as its places ("50000100", "50.000-100") in the mask's form. The "0" stored for nothing shows as the empty mask;
// blanks and a text typed in part ("12/05/19__") as they are. Any other text (one that names no day, a two-digit
// year of another century, the stand-in ".") the box shows and gives back unchanged, without the mask, until the
// user edits the box, which starts it empty under its mask.
class MaskedBox : public QLineEdit {
    Q_OBJECT
public:
    // mask in the legacy form: "99/99/9999", "99999-999", "##/##/####"
    explicit MaskedBox(const QString& mask, QWidget* parent = nullptr);
    QString maskedText() const { return m_kept ? m_keptText : displayText(); }
    void setMaskedText(const QString& t);
    // A stored text put in: as setMaskedText, but a date or code stored in part that stops short of the mask's end
    // ("10/05/197") is shown and given back as it is stored, not filled out with the mask's places, until the user
    // edits the box.
    void setStoredText(const QString& t);
    void clearMask();
    // A date mask: "99/99/9999", "##/##/##".
    bool isDate() const;
    bool isCep() const { return m_mask == QLatin1String("99999-999"); }
    // No place of the mask holds a character (a kept text is not empty).
    bool isEmpty() const;
    // The box gives back a text that did not fit its mask, as it was put in.
    bool keepsText() const { return m_kept; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // A click past the places typed so far puts the cursor on the first free one: typing then
    // fills the box from there, never from the middle of an empty mask.
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void toFirstFree();
    void keep(const QString& t);
    void unkeep();
    QString m_mask; // "99/99/9999", with '#' read as '9'
    bool m_kept = false;
    QString m_keptText;
};

// Finds a control of a screen by its name, ignoring case.
QWidget* findBox(QWidget* screen, const QString& name);
// Text of a box, check box ("True"/"False" as 1/0 is not used: "1"/"0"), combo, label or button.
QString boxText(QWidget* box);
void setBoxText(QWidget* box, const QString& text);
// A box of a screen reached by name; the screen is loaded hidden when it is not loaded yet.
QString screenBoxText(const QString& screen, const QString& box);
bool setScreenBoxText(const QString& screen, const QString& box, const QString& text);

// The row a screen shows, as it was read when shown (empty after the screen is cleared): its change
// and deletion compare it with the row at the write, so that another workstation's change is never
// overwritten unseen. Register forms keep their own; other screens keep it here. A row given again
// (as a change wrote it) keeps what its load showed; an empty one forgets that too.
void setLoadedRow(QWidget* screen, const QSqlRecord& row);
QSqlRecord loadedRow(const QWidget* screen);
// While it lives, notes the screen whose loaded row is set (the last one): a record held for a screen is known
// by the row the screen was given.
class LoadedRowSet {
public:
    LoadedRowSet();
    ~LoadedRowSet();
    LoadedRowSet(const LoadedRowSet&) = delete;
    LoadedRowSet& operator=(const LoadedRowSet&) = delete;
    QWidget* screen() const { return m_screen; }

private:
    friend void setLoadedRow(QWidget*, const QSqlRecord&);
    LoadedRowSet* m_outer;
    QPointer<QWidget> m_screen;
};

// A field of a row and the box (by name) a load put it in.
struct ShownField {
    QString field;
    QString box;
};
// A load of a row that shows only some of its fields (a row found by name or by a search): the row, the
// fields it put into boxes, and the text of every box of the screen as the load left it.
void setLoadedRow(QWidget* screen, const QSqlRecord& row, const QList<ShownField>& shown);
// Whether a change of the loaded row writes the field from the box: the load put that field there, or
// the box no longer reads as the load left it (typed in, chosen, filled by a pick). A box the load did
// not fill still holds what it held before, nothing or an earlier row's text, and its field keeps what
// is stored. Every field when the screen recorded no such load.
bool changeWrites(QWidget* screen, const QString& field, const QString& box);
// Whether the row a change finds by the key box is the one such a load showed: the key box still reads
// as the load left it.
bool changesLoadedRow(QWidget* screen, const QString& keyBox);

// Whether the control takes what the user types: a text box, an editable or fixed list, a date or a memo,
// not read-only, enabled and shown.
bool takesTyping(const QWidget* w);
// Whether the user sees the control: shown, and within the part of its window on view (a window that
// scrolls shows part of its controls; one placed past the window's edge is out of sight).
bool inSight(const QWidget* w);
// A control of a window that scrolls is scrolled into view, as much of it as the view holds from its top left
// corner; whether it is then in sight.
bool bringIntoSight(QWidget* w);
// A window about to open whose focus would fall on a control that takes no typing (a number the program
// gives, a disabled box, a button) or on a box out of sight starts in the first control of its tab order
// that takes typing, if any; a window that scrolls brings that box into view. Keys typed at once go where
// they are read, into a box the user sees; with no such box, the focus stays on a control in sight.
void startsWhereTheUserTypes(QWidget* window);

// Moves the focus to the next field of the window, as a Tab keystroke would.
void focusNextField(QWidget* window);
// Enter moves the focus to the next field, unless the default-button rule says otherwise.
void installEnterAsTab(QWidget* screen);
// Same, for screens that also close on Esc.
void installEnterAsTabEscCloses(QWidget* screen);
// Enter moves the focus to the next field after reaching the control itself (a memo still
// takes the new line), as a Tab keystroke sent on Enter does.
void installEnterSendsTab(QWidget* screen);
// Enter presses the window's default button when one is set, and does nothing else.
void installDefaultButtonOnEnter(QWidget* screen);
// Esc closes the window, whichever of its controls has the focus (a picker, a small dialog).
void installEscCloses(QWidget* screen);
// While the box (a line box or an editable list) holds one of these texts (a stand-in, or a value
// the screen put there for the user to change), the first key typed replaces it, as it replaces a
// text the user selected.
void typingReplaces(QWidget* box, const QStringList& texts);

} // namespace orv
