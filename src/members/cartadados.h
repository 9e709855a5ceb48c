#pragma once
#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

// What the letters screen reads and writes besides table carta's register form: the person it
// imports, the change of a letter, and its own records on rows of departamentos.
namespace orv::members {

// Box and text pairs, in the order the boxes are filled.
using Caixas = QList<QPair<QString, QString>>;

enum class Origem { Membro, Obreiro };
// The person of that row of membros or obreiros, as the letter's boxes take it; 3021 (no
// current record) when the row is gone.
Caixas importarPessoa(Origem o, const QVariant& rowid);

// The birth month of a day/month/year text: two digits, and its name in upper case; both
// empty when the text holds no month "01" to "12".
struct MesDeNascimento {
    QString numero;
    QString nome;
};
MesDeNascimento mesDeNascimento(const QString& nascido);
// The month's name in mixed case ("Agosto"); empty for anything but "01" to "12".
QString nomeDoMes(const QString& numero);

// Fields of a letter and the values its change writes into them.
using Campos = QList<QPair<QString, QVariant>>;
// Writes the fields into the letter of that rowid, which the screen read as `carregada`: fields another
// workstation changed since are not overwritten (Error::changedElsewhere; deletedElsewhere for a letter
// gone meanwhile).
void alterarCarta(const QVariant& rowid, const Campos& campos, const QSqlRecord& carregada);

// Whether a departamentos row has that name.
bool existeRegistroDaCarta(const QString& nome);
// Deletes the first row of that name in one transaction; false when none has it.
bool excluirRegistroDaCarta(const QString& nome);

// Marks the credential of the first row of that Ficha expired or not; 3021 (no current record)
// when no row has it.
void marcarVencimento(const QString& ficha, bool vencida);

} // namespace orv::members
