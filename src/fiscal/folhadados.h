#pragma once
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <optional>
#include <utility>

// What the payroll screen reads and writes in the main data file: the pay cards, their look-ups
// (sheets, chart of accounts, forms of payment, ministers) and the payroll's reference month.
namespace orv::fiscal {

// A card's columns by name, as the screen's boxes hold them.
using CamposFolha = QList<std::pair<QString, QString>>;

// The number the next card would take now (shown before the save's question).
qint64 proximaFolha();
// Adds a card numbered inside the insert's transaction (largest CODFOLHANUM + 1, written into
// CODFOLHANUM and CODFOLHA) and returns the number it got. A name already on a card is refused
// by the data file (Error 3022).
qint64 salvarFolha(const CamposFolha& campos);
// The card with that number; empty when there is none.
std::optional<QSqlRecord> folhaPorCodigo(const QString& codfolha);
// The card with exactly that name first, then the first equal one ignoring case and accents.
std::optional<QSqlRecord> folhaPorNome(const QString& nome);
// Rewrites the given columns of the card with that number; false when there is none.
bool alterarFolha(const QString& codfolha, const CamposFolha& campos);

// Look-ups by the chosen text, the first row found; empty when there is none.
std::optional<QString> codigoDaFolha(const QString& descricao);      // FOLHAstatus.CODTEXTO
std::optional<QString> descricaoDaConta(const QString& codtexto);    // PlanoContas.Descricao
std::optional<QString> codigoDaConta(const QString& descricao);      // PlanoContas.CODTEXTO
std::optional<QString> codigoDaFormaPagamento(const QString& forma); // forma.formacod
std::optional<QString> fichaDoObreiro(const QString& nome);          // obreiros.Ficha

// The minister's payee code: "11" and the record number in eight digits ("1100000007").
QString codigoObreiro(const QString& ficha);

// The payroll's reference month: the date as typed and the same date written out.
struct Referencia {
    QString referente2;
    QString referente;
};
Referencia lerReferencia();
// Writes the one row (made when the table has none).
void gravarReferencia(const Referencia& r);

} // namespace orv::fiscal
