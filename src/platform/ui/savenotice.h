#pragma once
#include "platform/error.h"
#include <QString>
#include <functional>
#include <memory>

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

// A save whose outcome the data server did not tell (the user read that it is not known whether it was
// stored), kept by the screen that ran it: the next press of that screen's save first asks what became of it,
// so that what may be stored already is never stored a second time. Its data function notes, inside its
// transaction, what it gives its row (db::noteSaving(number)), so the number is known although its commit
// threw. A screen holds one and uses it in each press of its save:
//
//     if (!m_duvida.mayStore([this](const QString& numero) { /* as after that save, under its number */ }))
//         return;
//     ... the checks, the question ...
//     if (!Guarded([&] { m_duvida.store([&] { numero = dados::salvar(...); }); })) return;
//
// A screen cleared for a new record (Novo) calls forget(); closing the screen drops it with the screen.
class SaveInDoubt {
public:
    explicit SaveInDoubt(NumberWords words = {}, QString title = QStringLiteral("Orvela"));
    // How the notice calls the row and its number (a screen with several saves sets it before each).
    void setWords(const NumberWords& words, const QString& title);

    // First in a press of the save. With nothing kept: true, and the save runs as usual. With a save kept, the
    // data server is asked what became of it (on a connection of its own, for up to a few time limits):
    //   - stored: the user reads "A gravação anterior foi concluída: este recibo foi salvo como Recibo Nº 1200."
    //     (without a number, the first sentence), `stored` is called with the number it took (empty without
    //     one) so that the screen ends as after that save, nothing is stored again, and false;
    //   - not stored: true, and the save runs as usual;
    //   - still not known: the user reads so again, nothing is stored, it stays kept, and false.
    bool mayStore(const std::function<void(const QString& number)>& stored = {});
    // Runs the save: one whose outcome the data server did not tell is kept for the next press; whatever it
    // throws is thrown on (to the screen's reporter).
    void store(const std::function<void()>& save);
    // After a save that threw, for a screen that catches its errors itself: keeps it when its outcome was not
    // known (store() does this itself).
    void keep();
    // The screen holds a new record: what was kept is dropped (the user was told it is not known).
    void forget();
    // What mayStore said of a kept save still not known, as an error already said: a save run under the
    // screen's reporter throws it so that nothing that follows a save runs (the reporter only logs it).
    static Error stillUnknown();

private:
    NumberWords m_words;
    QString m_title;
    std::shared_ptr<db::UnsettledSave> m_kept;
};

} // namespace orv
