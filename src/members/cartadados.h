#pragma once
#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>

// What the letters screen reads and writes besides table carta's register form: the person it
// imports, and its own records on rows of departamentos.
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

// The fields of a departamentos row the letter shows when it is found by number, each with its box.
inline const QList<QPair<QString, QString>> kRegistroDaCarta = {
    {"registro", "TXTREGISTRO"},     {"IGREJA", "txtigreja"},   {"Ficha", "txtficha"},   {"nome", "TXTNOME"},
    {"endereco", "txtendereco"},     {"codcong", "txtcodcong"}, {"setor", "txtsetor"},   {"SETORNOME", "txtsetornome"},
    {"cidadecong", "txtcidadecong"}, {"ufcong", "txtufcong"},   {"Status", "txtstatus"}, {"NUMSTATUS", "txtnumstatus"}};
// The first departamentos row of that Ficha (in Sistema order) as the letter's boxes take it;
// empty when none has it. `lido`, when given, receives the row as read (with its rowid).
std::optional<Caixas> registroDaCarta(const QString& ficha, QSqlRecord* lido = nullptr);

// The fields the change writes on the first departamentos row of that name, by field.
using Campos = QList<QPair<QString, QVariant>>;
// Whether a departamentos row has that name.
bool existeRegistroDaCarta(const QString& nome);
// Writes the fields into the first row of that name; false when none has it. When that row is the one
// the screen read as `carregado`, fields another workstation changed since are not overwritten (nor
// the row deleted): Error::changedElsewhere.
bool alterarRegistroDaCarta(const QString& nome, const Campos& campos, const QSqlRecord& carregado = {});
// Deletes the first row of that name in one transaction; false when none has it.
bool excluirRegistroDaCarta(const QString& nome, const QSqlRecord& carregado = {});

// Marks the credential of the first row of that Ficha expired or not; 3021 (no current record)
// when no row has it.
void marcarVencimento(const QString& ficha, bool vencida);

} // namespace orv::members
