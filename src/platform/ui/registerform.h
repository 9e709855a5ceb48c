#pragma once
#include "platform/ui/typedboxes.h"
#include "platform/ui/asstored.h"
#include "platform/os/legacypaths.h"
#include "platform/ui/browsecursor.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"
#include "platform/ui/savenotice.h"
#include "platform/ui/statementcache.h"
#include <QHash>
#include <array>
#include <QSet>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace orv {

class StandIns;

// The register form: boxes bound to the fields of one table by a field table, a browse
// cursor, and the four actions Novo / Salvar / Alterar / Excluir with their questions.
// Screens normally reach it through RegisterScreen (registerscreen.h), which owns one.
//
//   1. The field table, as the screen's documentation reads it, one line per box and field:
//        {"cod2", "txtcod2", "",           ".",        Stored | UpperOnInsert},
//        {"COD",  "txtcod",  "",           "",         Shown},
//        {"dirnascimento", "txtdirnascimento", "99/99/9999", "__/__/____"},
//      (field, box, mask, insert default, uses). A box may appear on several lines (shown from
//      one field, inserted into two); a line without a field is a box that is only cleared.
//   2. Make the combos (SortedCombo) and any special box yourself, then createBoxes() makes the
//      remaining boxes by their kind (a MaskedBox where a mask is given or the kind is a date or
//      postal code; a hidden box for BoxKind::Hidden).
//      A table that also gives captions and lines lays the screen out: layLines(rows, 1, 16).
//   3. The actions take their texts by name:
//        form.insertRow({.question = q, .title = "Orvela", .refused = text, .refusedBox = "txtcod2"});
//        form.changeRow("cod2", code, {.question = q, .title = "VovedOzarev"});
//        form.deleteRow("cod2", code, {.question = q, .title = "VovedOzarev", .notFound = text});
//      Errors other than a refused insert reach the caller as orv::Error: wrap actions in Guarded.
// Values are always bound parameters; field and table names come only from the field table.

enum FieldUse : unsigned {
    Shown = 1,    // a row shown fills the box from the field
    Inserted = 2, // an insert writes the field from the box
    Updated = 4,  // a change writes the field from the box
    Stored = Shown | Inserted | Updated,
    UpperOnInsert = 8,  // the insert writes the box's text upper-cased
    KeptOnClear = 16,   // clearing leaves the box alone
    ShownOnBrowse = 32, // only a browse step fills the box; a row found by a lookup leaves it as it was
    // An amount: a write stores only an amount or nothing, in the stored form "###,##0.00" ("2500" as
    // "2.500,00"), and the box then shows it so; another text refuses the write (amountsAreValid).
    StoresAmount = 64,
    // An amount kept as typed ("1500" stays "1500"), refused as StoresAmount refuses another text.
    TypedAmount = 128,
    // With an amount: a sum owed or paid, so a negative one is refused ("Este Campo não aceita valores
    // negativos").
    NoNegative = 256,
};

// What createBoxes() makes for a box the screen has not made itself.
enum class BoxKind {
    Text,   // a line box (a MaskedBox when the line gives a mask)
    List,   // an editable SortedCombo; the screen gives its source (see personlists.h)
    Date,   // masked "99/99/9999", reads "__/__/____" when empty
    Cep,    // masked "99999-999", reads "_____-___" when empty
    Memo,   // several lines
    Hidden, // a line box the user never sees: codes filled by the screen
    Amount, // a line box with room for "9.999.999,99"
    Number, // a line box with room for a registration number of nine digits
    Name,   // a line box with room for a name (room.h)
};

struct FieldSpec {
    QString field;              // column; empty for a box that is only cleared
    QString box;                // control name, found on the screen ignoring case
    QString mask = {};          // legacy mask ("99/99/9999"); the box is a MaskedBox
    QString insertDefault = {}; // put into the box when it is empty at an insert (".")
    unsigned use = Stored;
    // Where the box stands: its caption and its line on the screen (0: laid out by hand).
    QString label = {};
    int line = 0;
    BoxKind kind = BoxKind::Text;
    // The screen the box lives on when it is not this one (a row fed by two screens); that
    // screen is reached by name and loaded hidden when needed; without it the box is absent.
    QString screen = {};
};

using FieldValues = QList<QPair<QString, QVariant>>;

struct InsertSteps {
    QString question;        // Yes inserts; anything else shows "Inclusão cancelada"
    QString title;           // of the question, and of the messages unless given below
    QString refused;         // the database refused the row (information icon)
    QString refusedBox = {}; // emptied and focused after a refusal
    Icon icon = Icon::None;  // of the question
    QString cancelledTitle = {};
    QString refusedTitle = {};
    std::function<void()> beforeWrite = {}; // inside the write's transaction, before the boxes are read
    FieldValues extra = {};                 // fields that no box holds
    // After Yes, before the defaults: false stops the insert (the check says why itself).
    std::function<bool()> check = {};
    QString required = {}; // a box that must hold more than blanks: else the refusal, before the question
    // A numbered row: the box with the number the question showed, which beforeWrite takes again inside
    // the write. A number another workstation took meanwhile, or a save the data server confirmed only
    // after its answer was lost, is told with the number stored (sayNumberSaved); an insert whose outcome
    // was not known is asked about at the next insert (SaveInDoubt), and said with that number when stored.
    QString numberBox = {};
    NumberWords number = {};
    // An insert whose outcome was not known, found stored at the next insert while the boxes read otherwise
    // than after it: the form holds the stored row as a load of it leaves the boxes, with what the user changed
    // since on top (Outcome::Held), and the notice ends with this advice on storing the rest. A box the change
    // does not write (a field only inserted, but the number) is named in the notice and shows what was saved.
    // While the form holds that row, the next insert stores nothing and says why (Outcome::Held).
    QString later = SaveInDoubt::clickToStore(QStringLiteral("Alterar"));
    // The advice is the insert itself (a row is not changed here: the rest is another row), so the insert on the
    // row held stores as usual.
    bool laterSavesAgain = false;
};

struct ChangeSteps {
    QString question; // Yes writes the boxes into the row
    QString title;
    Icon icon = Icon::Question;
    FieldValues extra = {};
    // No row to change: said so (a warning, "Advertência"); nothing said when empty.
    QString notFound = {};
};

struct DeleteSteps {
    QString question; // Yes deletes the row
    QString title;
    QString notFound; // no such row: a beep and this text (no icon, the application's title)
    Icon icon = Icon::Question;
};

// Held: an earlier insert was found stored and the form holds its row, with what was changed since (said).
enum class Outcome { Done, Cancelled, NotFound, Refused, Stopped, Held };

class RegisterForm {
public:
    RegisterForm(QWidget* screen, DataFile file, QString table, std::vector<FieldSpec> fields);

    // Makes the text and masked boxes of the table that the screen has not made itself.
    void createBoxes(QWidget* parent = nullptr);
    QWidget* box(const QString& name) const;
    template <class T> T* boxAs(const QString& name) const { return qobject_cast<T*>(box(name)); }
    QString text(const QString& box) const;
    void setText(const QString& box, const QString& text);
    void focus(const QString& box) const;
    // The tab order of the named controls, in the order given.
    void setTabOrder(const QStringList& names) const;

    // Every box of the table empty; masked boxes show their empty mask.
    void clear();
    // Whether every box clear() empties reads as clear() leaves it (nothing typed).
    bool isCleared() const;
    // The captions and boxes of one line of the table, in table order, each box once.
    QList<Cell> line(int n) const;
    // Lays out the lines from..to of the table, one Rows::wide line each.
    void layLines(Rows& rows, int from, int to) const;
    // Every Shown field of the row into its box; a null reads as empty text. A field the row
    // lacks fails before any box changes, so a row is shown whole or not at all.
    void showRow(const QSqlRecord& row) { showRow(row, false); }
    // Each Inserted box that is empty receives its insert default, and keeps it.
    void putInsertDefaults();
    // Every masked date box of the table that one of the uses writes (every one when uses is 0)
    // holds a real date or nothing; a text kept as it was stored, the date the shown row gave the
    // box, a box the screen never shows and, on another screen, a box the user did not type in
    // count as given. Otherwise the
    // message (default "Digite uma data válida."), the focus on the first such box, and false.
    // Insert and change check it before their question.
    bool datesAreValid(unsigned uses = 0, const QString& message = {}) const;
    // Insert and change store this screen's date boxes as typed when typed in part ("12/__/____"), as
    // the convention and seminary registers always kept them; a whole date is still a day of the
    // calendar ("31/02/1970" is refused). Boxes of another screen are checked as any date.
    void storeDatesAsTyped() { m_datesAsTyped = true; }
    // Three boxes that keep one date as its day, month and year (a baptism's). Once the user changed any
    // of them from what the shown row gave it, datesAreValid refuses them as holdsDayMonthYear does (no
    // day its month lacks, each a choice of its list or nothing); left untouched, a stored free text
    // ("dia 2") is written back as it was stored.
    void keepsDayMonthYear(const QString& day, const QString& month, const QString& year);
    // The day, month and year boxes now hold what the screen put there from another register (a copy),
    // not what the user typed: a free text copied is as untouched as one the shown row gave.
    void dayMonthYearGiven();
    // Every StoresAmount or TypedAmount box that one of the uses writes (every one when uses is 0)
    // holds an amount (not below zero where NoNegative) or nothing; a text kept as the shown row gave
    // it, and a box out of sight, count as given. Otherwise "Este Campo só aceita NUMEROS" (or "Este
    // Campo não aceita valores negativos"), the focus on the first such box, and false. Insert
    // and change check it after the dates, before their question, however the save was reached.
    bool amountsAreValid(unsigned uses = 0) const;
    // What a change's checks of dates and amounts would refuse first, in their words; empty when they pass
    // (the screen's own check is not run).
    QString changeRefusal() const;
    // Where the boxes no longer show the stored row they show, among the given fields (those a print
    // shows), while that row's `keyField` reads `key`: each said as differenceSaid (asstored.h) says it,
    // under the box's caption, against the row as stored now. Only what a change writes counts, so that
    // "Alterar" makes the two agree; a box of another screen only while that screen is open. Empty when
    // the screen shows no row, or another.
    QStringList differencesFromStored(const QStringList& fields, const QString& keyField, const QString& key) const;
    // The key (the `keyField` of the row as loaded, trimmed) of the stored row the boxes show; empty when they show
    // none. A print that reads its number from a box compares it with this: another number names another record.
    QString loadedKey(const QString& keyField) const;
    // Whether the stored row the screen shows is still the one it loaded, and if not where the change came
    // from (changedSinceLoaded, asstored.h); Nothing when it shows no row.
    ChangedSince shownRowChanged() const;
    // What a change writes into the field (one the field table updates) from its box: the box's text, an amount in
    // its stored form; a date that names no day (or none), shown as the row held it and left so, as it is stored.
    QVariant changeValue(const QString& field) const;
    // Whether the box shows what the stored text means, read as the box reads it (a date as a date, a code in
    // a mask by its digits, an amount as an amount): what a print of the stored row would show.
    bool readsAsStored(const QString& box, const QString& stored) const;
    // The caption the user sees beside the box, without its trailing dots and colon.
    QString caption(const QString& box) const;
    // The caption a message names the box by where the screen shows none beside it, or one that does not tell
    // it apart from another box (the month and year after a date's caption, two captions "de").
    void setCaption(const QString& box, const QString& caption);
    // The screen's own check of its boxes, run by insert and change after the dates and amounts,
    // before their question: false stops the write (the check says why itself).
    void setBoxCheck(std::function<bool()> check) { m_boxCheck = std::move(check); }

    // Rows come with their rowid (BrowseCursor::kRowId).
    std::optional<QSqlRecord> firstWhere(const QString& field, const QVariant& value) const;
    // Whether the key names the stored row the screen shows: its `keyField` as loaded, however its text keeps the
    // same number (sameNumber: "07", " 7" and "7" alike); an empty key names it while that field is kept empty.
    bool namesShown(const QString& keyField, const QString& key) const;
    // The stored row a key names: the row the screen shows while the key names it (whatever other row holds the
    // same text); otherwise the first whose field holds the key; none for an empty key while the screen shows a row
    // kept with a number (an emptied number box names no other record).
    std::optional<QSqlRecord> rowNamed(const QString& keyField, const QVariant& key) const;
    // The row a text picked from a list names: the one holding exactly that text first, then the first one
    // equal to it under the data file's text rules (case and accents ignored).
    std::optional<QSqlRecord> pickedRow(const QString& field, const QString& text) const;
    std::optional<QSqlRecord> rowAt(const QVariant& rowid) const;
    // Shows the row; 3021 (no current record) when it does not exist.
    void showFirstWhere(const QString& field, const QVariant& value);
    void showRowAt(const QVariant& rowid);
    qint64 nextNumber(const QString& column) const;

    // Browse in table order; the cursor opens on the first row without showing it.
    void openBrowse();
    bool browseNext();
    bool browsePrevious();
    // The browse goes on from this row (a row picked by name, or one just deleted).
    void browseFrom(const QVariant& rowid);
    // The rowid of the row the boxes show; invalid once the form is cleared or before any row.
    QVariant shownRowId() const { return m_shown; }
    // The text the row shown last put into the box; empty once the form is cleared.
    QString shownText(const QString& box) const { return m_shownTexts.value(box.toLower()); }

    // An insert whose outcome the data server did not tell is kept: the next insertRow first asks what became
    // of it (SaveInDoubt). Stored, it is said, nothing is inserted again and the outcome is Done, the form as
    // after that insert; stored while the boxes were changed since, it is said, nothing is inserted and the
    // outcome is Held, the form holding that row as stored (InsertSteps::later); still not known, it is
    // said again and SaveInDoubt::stillUnknown() is thrown (already said). clear() drops it. While the form
    // holds such a row, an insert says so, stores nothing and is Held (but with InsertSteps::laterSavesAgain).
    Outcome insertRow(const InsertSteps& steps);
    // The rowid the last insert gave its row.
    QVariant insertedRowId() const { return m_inserted; }
    // The row the key names (rowNamed), after Yes to the question.
    // NotFound when no row has the key, said as `steps.notFound` says it. A row another workstation changed (or
    // deleted) since this screen loaded it is not written: Error::changedElsewhere (deletedElsewhere).
    Outcome changeRow(const QString& keyField, const QVariant& key, const ChangeSteps& steps);
    // The row the key names (rowNamed), after Yes to the question.
    Outcome deleteRow(const QString& keyField, const QVariant& key, const DeleteSteps& steps);

    // The row as this screen loaded it when `row` (with its rowid) is that row, else `row` itself, read
    // before the question: what a change of it is compared with at the write (db::confirmUnchanged).
    QSqlRecord asLoaded(const QSqlRecord& row) const;
    // After the screen's own write of a row: its next change compares with the row as it is now.
    void rowWritten(const QVariant& rowid);
    // The boxes, filled otherwise (a copy from another screen), stand for this stored row (with its rowid): its
    // prints and its change compare with it as read now. No box changes.
    void standsFor(const QSqlRecord& row);

    DataFile file() const { return m_file; }
    const QString& table() const { return m_table; }
    // The field table, as the screen gave it.
    const std::vector<FieldSpec>& fields() const { return m_fields; }
    // isCleared(), the named boxes left out (a rank word another screen wrote).
    bool isClearedExcept(const QStringList& boxes) const;

private:
    void showRow(const QSqlRecord& row, bool browsing);
    std::optional<BoxRefusal> dateRefusal(unsigned uses, const QString& message) const;
    std::optional<BoxRefusal> amountRefusalOf(unsigned uses) const;
    // Dates, amounts and the screen's own check, for a write of these uses.
    bool boxesAreValid(unsigned uses) const;
    // After a write: each amount it stored shows in its stored form.
    void showStoredAmounts(unsigned uses);
    void refuse(const InsertSteps& s);
    // What the user can change of the boxes an insert writes, but the number box, as texts.
    QStringList insertedShown(const QString& numberBox) const;
    // The row an insert stored (its number in the number box) held as a load of it leaves the boxes, as that
    // insert stored it, with what the user changed since on top.
    void holdInserted(const InsertSteps& s, const QString& number);
    // The caption the notice names a box by when a change does not write it (a field only inserted); empty when
    // it does.
    QString notChanged(const QWidget* box, const QString& numberBox) const;
    // Each Inserted box that is empty receives its insert default, as a stand-in the insert takes
    // back when it does not end in a stored row (the form stays as the user left it).
    void putInsertDefaults(StandIns& standIns);
    // The first Inserted box on view but `except` that is empty while its field is a number the
    // stand-in is not; nullptr when there is none.
    const FieldSpec* missingNumber(const QString& except) const;
    // The caption the user sees beside the box, without its trailing dots and colon; a part of a day, month and
    // year (keepsDayMonthYear) is named by the date's caption and the part: "Batismo nas Aguas (mês)".
    QString captionText(const FieldSpec& f) const;
    // The caption of the box's own label (else the field table's, else the field's name).
    QString ownCaption(const FieldSpec& f) const;
    // The same, with the title of its frame when another box of the form has that caption too.
    QString distinctCaption(const FieldSpec& f) const;
    // How a field's box is read against its stored text.
    Reading readingOf(const FieldSpec& f) const;
    QVariant changeValue(const FieldSpec& f) const;
    FieldValues values(unsigned use) const;
    QPointer<QWidget> m_screen;
    DataFile m_file;
    QString m_table;
    std::vector<FieldSpec> m_fields;
    BrowseCursor m_cursor;
    mutable StatementCache m_statements;
    QVariant m_inserted;
    QVariant m_shown;
    bool m_datesAsTyped = false;
    std::vector<std::array<QString, 3>> m_dayMonthYear;
    std::function<bool()> m_boxCheck;
    mutable QSet<QString> m_numberFields; // the table's number fields (lower case), read once
    QHash<QString, QString> m_shownTexts; // box (lower case) -> the text the shown row gave it
    QHash<QString, QString> m_captions;   // box (lower case) -> the caption given by setCaption
    QSqlRecord m_loaded;                  // the row as shown, for the comparison at its change
    mutable QHash<QString, QPointer<QWidget>> m_boxes;
    QHash<QString, QString> m_elsewhere; // box -> the other screen it lives on
    SaveInDoubt m_doubt;                 // an insert whose outcome the data server did not tell
};

} // namespace orv
