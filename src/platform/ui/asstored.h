#pragma once
#include <QString>
#include <QStringList>

// A print of a stored record prints the record as stored. While the screen that shows that record shows
// it otherwise, the print is refused and the user is told where the two differ, what "Alterar" would refuse
// first, and how to print either.
namespace orv {

// How a field's text is read when the screen's is set against the stored one.
enum class Reading {
    Text,   // nothing, the stand-in "." and a mask with nothing typed in it read alike, whatever the line ends
    Number, // as Text, and the "0" a save stores for nothing reads as nothing
    Amount, // as Number, any zero amount too, and two amounts compare to the centavo
};

// Whether the text shown and the text stored read alike.
bool readAlike(const QString& shown, const QString& stored, Reading reading = Reading::Text);
// "Caption shown (gravado: stored)", each as the user reads it ("em branco" for nothing, an amount in its
// stored form); empty when the two read alike.
QString differenceSaid(const QString& caption, const QString& shown, const QString& stored,
                       Reading reading = Reading::Text);

// The record a print prints, as the refusal names it.
struct StoredRecord {
    QString name;          // "o recibo 1", "a ficha 12"
    bool feminine = false; // "a gravada", "gravá-la"
    QString reshow;        // what shows the stored one again: "escolha o recibo 1 em RECIBO Nº"
    // The caption of the screen's button that stores a change ("Alterar", "ALTERA").
    QString changeCommand = QStringLiteral("Alterar");
};
// "O recibo 1 na tela não é o gravado: <differences>. Clique em <changeCommand> para gravá-lo antes de imprimir, ou
// <reshow> para imprimir o gravado.", with what "Alterar" would refuse first said before its advice.
QString notAsStored(const StoredRecord& record, const QStringList& differences, const QString& changeRefusal = {});

} // namespace orv
