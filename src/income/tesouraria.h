#pragma once
#include "common/cheques.h"
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

// What the treasury screens read and write in the main data file: payees, accounts, forms of
// payment, receipts with their lines, and the cheque-number counter.
namespace orv::income {

// The payee kinds of the payee code (codcredorpg).
enum class Credor { Obreiro = 11, Congregacao = 12, Membro = 13, Fornecedor = 14, Escola = 15 };

// The payee code: the two-digit kind and the payee's number in eight digits ("1300000007");
// a longer number keeps all its digits behind the kind. An empty number gives the empty text.
QString codigoCredor(Credor kind, const QString& numero);

// The next cheque number from the counter numcheque (common/cheques.h), taken in a transaction of its own.
using orv::proximoCheque;

// Whether the main data file has the table (the minister and supplier lists need theirs).
bool existeTabela(const QString& tabela);

// The payee's row by name, in the table of its kind: the row with exactly that text first, then
// the first equal one ignoring case and accents; empty when there is none.
std::optional<QSqlRecord> favorecido(Credor kind, const QString& nome);
// The table and name field each kind's list reads.
std::pair<QString, QString> listaDeFavorecidos(Credor kind);

// A sub-account of the chart by its code text.
struct Conta {
    QString descricao;
    QString tipo;
    QString tipoid;
};
std::optional<Conta> contaPorCodigo(const QString& codtexto);

// The code of a form of payment by its text; empty when there is none.
std::optional<QString> codigoDaForma(const QString& forma);

// One line of a receipt, as the lines grid shows it.
struct LinhaRecibo {
    QString cod;
    QString descricao2;
    QString referente;
    QString valor;
    bool operator==(const LinhaRecibo&) const = default;
};

// A receipt's header fields by name (Sistema and Ficha are given by the save).
using Campos = QList<std::pair<QString, QString>>;

// The number the next receipt would take now (shown before the save's question).
qint64 proximoRecibo();
// Stores a receipt and its lines in one transaction, numbered inside it (largest + 1), and
// returns the number it got; nothing is stored when anything fails.
qint64 salvarRecibo(const Campos& cabecalho, const QList<LinhaRecibo>& linhas);
// "Alterar" of a receipt: its header fields written and its stored lines replaced by `linhas`, in one
// transaction, so that its total and its lines agree; false when there is no such receipt. `carregado`
// and `linhasLidas` are the receipt and its lines as the screen showed them: a receipt whose header or
// lines another workstation changed since is not overwritten (Error::changedElsewhere).
bool alterarRecibo(const QString& ficha, const Campos& cabecalho, const QList<LinhaRecibo>& linhas,
                   const QSqlRecord& carregado = {}, const QList<LinhaRecibo>& linhasLidas = {});
// The receipt with that number (Ficha), or the first bearing that payee name.
std::optional<QSqlRecord> reciboPorFicha(const QString& ficha);
// The receipt a number typed names: the one kept with exactly that text, else the receipt of that record number
// (Sistema), whatever text its number copy holds.
std::optional<QSqlRecord> reciboPorNumero(const QString& numero);
std::optional<QSqlRecord> reciboPorNome(const QString& nome);
// The lines stored under exactly that number, in the order they were stored.
QList<LinhaRecibo> linhasDoRecibo(const QString& ficha);
// The name salvarRecibo gives the lines it stores as its transaction leaves them (db::noteSavedRows), read as
// linhasDoRecibo reads them; the header is noted under its table's name, as every numbered row (incluirNumerado).
inline constexpr const char* kLinhasGravadas = "Itens1";
QList<LinhaRecibo> linhasLidas(const QList<QSqlRecord>& lidas);
// Deletes the receipt and its lines in one transaction; false when there is no such receipt.
// `carregado` and `linhasLidas` are the receipt and its lines as the screen showed them: one changed
// elsewhere since is not deleted.
bool excluirRecibo(const QString& ficha, const QSqlRecord& carregado = {}, const QList<LinhaRecibo>& linhasLidas = {});

// The header tables of the receipt-style screens (Recibos, RecibosVale, ...): numbered by the
// whole number Sistema, found by the text number Ficha.
// The number the next row of the table would take now.
qint64 proximoNumero(const QString& tabela);
// Stores one row numbered inside the transaction (largest Sistema + 1, the same number as the
// text Ficha) and returns the number; nothing is stored when anything fails. The row as stored is noted
// under the table's name (db::noteSavedRows), read as registroPorFicha reads it.
qint64 incluirNumerado(const QString& tabela, const Campos& campos);
// The row with that text number, or the first bearing that payee name (the exact text first).
std::optional<QSqlRecord> registroPorFicha(const QString& tabela, const QString& ficha);
std::optional<QSqlRecord> registroPorNome(const QString& tabela, const QString& nome);
// Writes the fields of the row with that text number; false when there is none. `carregado` is the
// row as the screen showed it: one changed on another workstation since is not overwritten.
bool alterarPorFicha(const QString& tabela, const QString& ficha, const Campos& campos,
                     const QSqlRecord& carregado = {});
// Deletes the row with that text number; false when there is none.
bool excluirPorFicha(const QString& tabela, const QString& ficha, const QSqlRecord& carregado = {});

} // namespace orv::income
