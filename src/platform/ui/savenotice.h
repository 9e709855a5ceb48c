#pragma once
#include "platform/error.h"
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

// What the user is told after a save went through, beyond the screen showing it saved.
namespace orv {

// How a numbered save calls its number in the notice.
struct NumberWords {
    QString row;                            // the row saved, as the sentence names it: "este membro"
    QString noun = QStringLiteral("Ficha"); // the number as the question called it: "Ficha", "Lançamento"
    bool feminine = true;                   // "A Ficha 2 ... ocupada", "O Lançamento 2 ... ocupado"
    bool rowFeminine = false;               // "esta inscrição foi salva", "este membro foi salvo"
};

// After a numbered save: says that another workstation took the number the question showed (the row
// got `stored`), and that a save whose answer the data server lost was then confirmed done there;
// nothing when neither happened.
void sayNumberSaved(const QString& asked, const QString& stored, const NumberWords& words, const QString& title);
// After any action: a save whose answer the data server lost and that was then confirmed done there,
// not yet told by sayNumberSaved, is told now.
void sayLateSave(const QString& title = QStringLiteral("Orvela"));

namespace db {
struct UnsettledSave;
}

// What a screen does with what the user changed after a save's outcome was not known, when that save is then
// found stored: the screen holds the stored record as a load of it would (its number, its loaded row for the
// change's comparison), every box and line left as the user left it, and the user reads how to store the rest.
struct LaterChanges {
    // Makes the screen hold the stored record (the number it took; empty without one). A screen that watches its
    // boxes (SaveInDoubt::watchBoxes) shows the record as a load of it does, its loaded row the one the save
    // stored (SaveInDoubt::storedRow), then calls SaveInDoubt::heldAsLoaded(); otherwise it changes no box.
    std::function<void(const QString& number)> hold;
    // How the rest is stored, the end of the notice: "para gravá-lo, clique em Alterar." (clickToStore).
    QString advice;
    // The advice is the save itself (what is stored cannot be changed: the rest is stored as another record): a
    // press of the save on the record held stores as usual. Otherwise that press stores nothing and says why.
    bool savesAgain = false;
    // For a box the user changed since: the caption the notice names it by when the advised step does not store
    // it (that box then shows what was saved); empty when it does. Without it, the step stores every box.
    std::function<QString(const QWidget* box)> notStored = {};
};

// A save whose outcome the data server did not tell (the user read that it is not known whether it was
// stored), kept by the screen that ran it: the next press of that screen's save first asks what became of it,
// so that what may be stored already is never stored a second time. Its data function notes, inside its
// transaction, what it gives its row (db::noteSaving(number)), so the number is known although its commit
// threw. A screen holds one and uses it in each press of its save:
//
//     const auto prensa = m_duvida.press();
//     if (!m_duvida.mayStore([this](const QString& numero) { /* as after that save, under its number */ },
//                            {[this](const QString& numero) { /* that record held as loaded */ },
//                             SaveInDoubt::clickToStore("Alterar")}))
//         return;
//     ... the checks, the question ...
//     if (!Guarded([&] { m_duvida.store([&] { numero = dados::salvar(...); }); })) return;
//
// A screen that watches what it shows (watch) learns, when the kept save is found stored, whether the user
// changed anything since: what the screen showed when the press that ran it ended (its stand-ins taken back,
// its messages said) against what it shows now.
//
// A screen cleared for a new record (Novo) calls forget(); closing the screen drops it with the screen.
class SaveInDoubt {
public:
    explicit SaveInDoubt(NumberWords words = {}, QString title = QStringLiteral("Orvela"));
    // How the notice calls the row and its number (a screen with several saves sets it before each).
    void setWords(const NumberWords& words, const QString& title);
    // What the screen shows of the record its save stores, as texts (shownOn reads a screen's boxes).
    void watch(std::function<QStringList()> shown);
    // The screen whose boxes show that record, every one (hidden and read-only ones too): what the user changed
    // there after the message that the save's outcome was not known is given back to him once the screen holds
    // the stored record as loaded (heldAsLoaded). `loaded` gives the stored row the screen shows, as its change
    // compares it (loadedRow(screen) when not given).
    void watchBoxes(QWidget* screen, std::function<QSqlRecord()> loaded = {});

    // A press of the screen's save, from its first step to its last: a save it keeps is compared later with
    // what the screen shows once the press is over. Presses may nest (a press that runs two saves).
    class Press {
    public:
        explicit Press(SaveInDoubt& doubt);
        ~Press();
        Press(const Press&) = delete;
        Press& operator=(const Press&) = delete;

    private:
        SaveInDoubt& m_doubt;
    };
    [[nodiscard]] Press press() { return Press(*this); }

    // First in a press of the save. With nothing kept: true, and the save runs as usual. With a save kept, the
    // data server is asked what became of it (on a connection of its own, for up to a few time limits):
    //   - stored, the screen showing what that save stored (or watching nothing, or with no `later`): the user
    //     reads "A gravação anterior foi concluída: este recibo foi salvo como Recibo Nº 1200." (without a
    //     number, the first sentence), `stored` is called with the number it took (empty without one) so that
    //     the screen ends as after that save, nothing is stored again, and false;
    //   - stored, while the screen shows something else since: the user reads what was stored, that it was
    //     stored without what was changed since, and `later.advice`; `later.hold` is called with the number,
    //     nothing is stored, and false;
    //   - not stored: true, and the save runs as usual (with whatever was changed since);
    //   - still not known: the user reads so again, nothing is stored, it stays kept, and false.
    // The notice names each box changed since that the advised step does not store (later.notStored).
    // With nothing kept, while the screen still holds a record found so (heldAsLoaded, the screen's loaded row
    // the one it left): the user reads that it is stored already, that nothing was stored again and how to store
    // what was changed, and false (refusedAsHeld() is then true) - unless the advice is the save itself (savesAgain).
    bool mayStore(const std::function<void(const QString& number)>& stored = {}, const LaterChanges& later = {});
    // Within or after `later.hold`: the first of the rows that the save held stored under that name, read in its
    // transaction (db::noteSavedRows); none when it noted none. What another workstation changed since is not in
    // it, so a change that compares with it refuses to overwrite that unseen.
    std::optional<QSqlRecord> storedRow(const QString& name) const;
    QList<QSqlRecord> storedRows(const QString& name) const;
    // Once the screen shows the record held as a load of it leaves the form (within or after `later.hold`): each
    // box the user changed since the message that the save's outcome was not known holds again what he left in
    // it (but those the advised step does not store), and the screen holds that record from now on (see mayStore).
    void heldAsLoaded();
    // Whether the last mayStore stored nothing because the screen holds such a record (and said so).
    bool refusedAsHeld() const;
    // While the screen holds such a record with what the user changed since (the notice said "O que foi mudado
    // continua na tela"), the change is the screen's to keep until the step it advised stores it or the screen holds
    // another record: the screen asks before it goes, and the program asks before it ends (mayLeaveHeldChanges).
    // The screen is the one watched (watchBoxes), else the one whose loaded row `later.hold` set, else the window the
    // save was pressed in; where the advice is the save itself (savesAgain), or the screen is known only as that
    // window, the next save stored (store) stores the change.
    // Within `later.hold`, for a screen that neither watches its boxes nor is given a loaded row there: the change is
    // kept on `screen` while `keeps` is true.
    void keptOn(QWidget* screen, std::function<bool()> keeps);
    // Runs the save: one whose outcome the data server did not tell is kept for the next press; whatever it
    // throws is thrown on (to the screen's reporter).
    void store(const std::function<void()>& save);
    // After a save that threw, for a screen that catches its errors itself: keeps it when its outcome was not
    // known (store() does this itself).
    void keep();
    // The screen holds a new record: what was kept is dropped (the user was told it is not known), and no record
    // is held.
    void forget();
    // What mayStore said of a kept save still not known, as an error already said: a save run under the
    // screen's reporter throws it so that nothing that follows a save runs (the reporter only logs it).
    static Error stillUnknown();
    // The advice of a screen whose command stores a change of the record it holds: "para gravá-lo, clique em
    // Alterar."
    static QString clickToStore(const QString& command);

    // What a box held, for giving it back.
    struct BoxContent {
        QPointer<QWidget> box;
        QVariant value;
        bool modified = false;
    };

    struct HeldChange;

private:
    void takeShown();
    void noteHeld(QWidget* given);
    QSqlRecord loadedNow() const;
    // What the screen held as a record found stored after an unknown outcome.
    struct Held {
        QString number;
        NumberWords words;
        QString advice;
        bool savesAgain = false;
        QHash<QString, QList<QSqlRecord>> rows; // as the save stored them
        QList<BoxContent> changes;              // what the user changed since, to be given back
        std::optional<QSqlRecord> loaded;       // the screen's loaded row once it held the record
        std::shared_ptr<HeldChange> note = {};  // for the question before the screen goes
    };
    NumberWords m_words;
    QString m_title;
    std::shared_ptr<db::UnsettledSave> m_kept;
    std::function<QStringList()> m_shown;
    std::optional<QStringList> m_keptShown; // what the screen showed once the press of the kept save was over
    QPointer<QWidget> m_screen;             // watchBoxes
    std::function<QSqlRecord()> m_loaded;
    QList<BoxContent> m_keptBoxes; // every box of the screen once the press of the kept save was over
    std::optional<Held> m_held;
    bool m_heldSaid = false; // the last mayStore refused over the record held
    int m_pressing = 0;
    QPointer<QWidget> m_pressedIn; // the window of the last press
    bool m_keptInPress = false;
};

// Before the screen goes (it closes, or the program ends with a way back): for each change it holds that it said it
// keeps (SaveInDoubt), the user is asked whether to leave it unstored; false when a question is answered No.
bool mayLeaveHeldChanges(QWidget* screen);
// The program ends with no way back: what of those changes stays unstored, a sentence for each, with what to do.
QStringList heldChangesLeft(QWidget* screen);

// What the screen shows that the user can change, as texts: every box on view that takes typing or a choice
// (line and masked boxes, lists, date boxes, check and option boxes, text areas), read-only and disabled ones
// left out, with the cells of the grids given (the lines of the record), less the widgets given as `except`
// (and what they hold).
QStringList shownOn(QWidget* screen, const QList<QWidget*>& grids = {}, const QList<QWidget*>& except = {});

} // namespace orv
