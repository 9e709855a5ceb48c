#pragma once
#include "platform/os/legacypaths.h"
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// A print of a stored record prints the record as stored. While the screen that shows that record shows
// it otherwise, the print is refused and the user is told where the two differ, what "Alterar" would refuse
// first, and how to print either.
namespace orv {

// How a field's text is read when the screen's is set against the stored one. Every reading takes line
// ends alike (CR, LF, CR LF), and nothing, the stand-in "." and a mask with nothing typed in it as nothing.
enum class Reading {
    Text,   // the text itself
    Number, // as Text, and the "0" a save stores for nothing reads as nothing
    Amount, // as Number, any zero amount too, and two amounts compare to the centavo
    Date,   // a date as the date it names, whatever its form ("2001-03-04", "4/3/2001", "04/03/2001"); any
            // form without a digit ("  /  /    ", "__/__/____") and the "0" stored for none as nothing
    Digits, // a code kept in a mask (a postal code) by its digits: "50000100" and "50000-100" alike
    // As Text, a value written otherwise with the same meaning alike: letters of either case and with or without
    // their accents ("janeiro" and "JANEIRO", "sp" and "SP", "MARÇO" and "MARCO") and a whole number with or
    // without leading zeros ("5" and "05").
    Written,
};

// Whether the text shown and the text stored read alike. Shown in a list box (`list`), a text its list spells
// otherwise ("Membro" for the entry "MEMBRO") reads as that entry, as the box itself turns it into the entry
// when it loses the focus.
bool readAlike(const QString& shown, const QString& stored, Reading reading = Reading::Text,
               const QWidget* list = nullptr);
// "Caption shown (gravado: stored)", each as the user reads it ("em branco" for nothing, an amount in its
// stored form, a date as DD/MM/YYYY); empty when the two read alike.
QString differenceSaid(const QString& caption, const QString& shown, const QString& stored,
                       Reading reading = Reading::Text, const QWidget* list = nullptr);
// The entry of the list box that the box turns the text into when it loses the focus (the same text but for
// case, found as the box's own matching finds it); the text itself when the box is no list or none matches.
QString inListSpelling(const QWidget* box, const QString& text);

// Whether two texts name the same record number: the same text but for blanks around it, or the same whole number
// with or without leading zeros ("07", " 7" and "7"); two empty texts alike.
bool sameNumber(const QString& a, const QString& b);

// The record a print prints, as the refusal names it.
struct StoredRecord {
    QString name;          // "o recibo 1", "a ficha 12"
    bool feminine = false; // "a gravada", "gravá-la"
    QString reshow;        // what shows the stored one again: "escolha o recibo 1 em RECIBO Nº"
    // The caption of the screen's button that stores a change ("Alterar", "ALTERA").
    QString changeCommand = QStringLiteral("Alterar");
};

// Whether the stored row is still the one the screen loaded, and if not where the change came from.
enum class ChangedSince {
    Nothing,      // the row is stored as the screen loaded it
    ThisStation,  // changed since by this program's own writes alone (another of its screens)
    OtherStation, // changed (or deleted) since by another workstation
};
// The row as the screen loaded it against the row as stored now (none: deleted), in the table of the data
// file; Nothing when the screen loaded no row.
ChangedSince changedSinceLoaded(DataFile file, const QString& table, const QSqlRecord& loaded,
                                const std::optional<QSqlRecord>& stored);

// "O recibo 1 na tela não é o gravado: <differences>. Clique em <changeCommand> para gravá-lo antes de imprimir, ou
// <reshow> para imprimir o gravado.", with what "Alterar" would refuse first said before its advice. When the
// stored record changed since the screen loaded it, a change would be refused: the record is to be chosen again
// ("Ele foi alterado em outra tela desta estação depois que foi aberto aqui: <reshow> para imprimir o gravado.").
QString notAsStored(const StoredRecord& record, const QStringList& differences, const QString& changeRefusal = {},
                    ChangedSince since = ChangedSince::Nothing);

// What a step taken on the record a number box names does, as a refusal of a number not chosen says it: a print
// ("a impressão sairia da ficha 2", "antes de imprimir", "para imprimir a ficha 1"), or another screen opened for the
// record ("o certificado sairia da ficha 2", "antes de abrir o certificado", "para abrir o certificado da ficha 1").
struct StepOnRecord {
    QString outcome = QStringLiteral("a impressão sairia");
    QString verb = QStringLiteral("imprimir");
    bool ofRecord = false; // "abrir o certificado da ficha 1", not "imprimir a ficha 1"
};

// A print whose number box names a record other than the one the screen shows (a number typed over it and not
// chosen, or put there by a save not made): "A tela mostra a ficha 1, mas Numero de Ficha tem 2: a impressão
// sairia da ficha 2, que não é a da tela. Escolha a ficha 2 em Numero de Ficha para vê-la antes de imprimir, ou
// ponha 1 de volta em Numero de Ficha para imprimir a ficha 1." `printed` is the record the box names (its reshow
// shows it), `shown` the one the screen shows, `shownKey` what names it in the box. A number of no stored record
// ("..., e a ficha 99 não está gravada: ponha 1 de volta ...") gives only the way back. `step` says what is refused.
QString notTheRecordShown(const StoredRecord& printed, const StoredRecord& shown, const QString& keyCaption,
                          const QString& typedKey, const QString& shownKey, bool printedIsStored = true,
                          const StepOnRecord& step = {});
// "Ponha 1 de volta em Numero de Ficha": what a change of the record shown needs first while its number box is
// empty (the change finds the record by that box); "Deixe Numero de Ficha em branco" for a record kept without a
// number.
QString keyPutBack(const QString& keyCaption, const QString& shownKey);
// Says a refusal over a number box that holds a number typed and not chosen: while the message is up the box takes
// nothing as its choice (a list takes a text it names as chosen when the focus leaves it), so that the screen still
// shows the record the refusal names.
void sayOverTypedKey(QWidget* keyBox, const QString& text);

} // namespace orv
