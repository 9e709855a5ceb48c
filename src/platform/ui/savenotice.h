#pragma once
#include <QString>

// What the user is told after a save went through, beyond the screen showing it saved.
namespace orv {

// How a numbered save calls its number in the notice.
struct NumberWords {
    QString row;                            // the row saved, as the sentence names it: "este membro"
    QString noun = QStringLiteral("Ficha"); // the number as the question called it: "Ficha", "Lançamento"
    bool feminine = true;                   // "A Ficha 2 ... ocupada", "O Lançamento 2 ... ocupado"
};

// After a numbered save: says that another workstation took the number the question showed (the row
// got `stored`), and that a save whose answer the data server lost was then confirmed done there;
// nothing when neither happened.
void sayNumberSaved(const QString& asked, const QString& stored, const NumberWords& words, const QString& title);
// After any action: a save whose answer the data server lost and that was then confirmed done there,
// not yet told by sayNumberSaved, is told now.
void sayLateSave(const QString& title = QStringLiteral("Orvela"));

} // namespace orv
