#pragma once
#include "common/cheques.h"
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <optional>
#include <utility>

// What the payroll screen reads and writes in the main data file: the pay cards, their look-ups
// (sheets, chart of accounts, forms of payment, ministers) and the payroll's reference month.
namespace orv {
class PagedQuery;
}
class QObject;

namespace orv::fiscal {

// A card's columns by name, as the screen's boxes hold them.
using CamposFolha = QList<std::pair<QString, QString>>;

// The number the next card would take now (shown before the save's question).
qint64 proximaFolha();
// Adds a card numbered inside the insert's transaction (largest CODFOLHANUM + 1, written into
// CODFOLHANUM and CODFOLHA) and returns the number it got. A name already on a card is refused
// by the data file (Error 3022). The card as stored is noted as kFolhaGravada (db::noteSavedRows), read as
// folhaPorCodigo reads it.
qint64 salvarFolha(const CamposFolha& campos);
inline constexpr const char* kFolhaGravada = "folha";
// The card with that number; empty when there is none.
std::optional<QSqlRecord> folhaPorCodigo(const QString& codfolha);
// The card with exactly that name first, then the first equal one ignoring case and accents.
std::optional<QSqlRecord> folhaPorNome(const QString& nome);
// Rewrites the given columns of the card with that number; false when there is none. Refused when
// another workstation changed them since the screen loaded the card as `carregada`.
bool alterarFolha(const QString& codfolha, const CamposFolha& campos, const QSqlRecord& carregada = {});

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

// Records a payroll cheque in one transaction: the next number taken from the counter there (one
// another screen took meanwhile is skipped), the card's numcheque (no card for an empty or unknown
// code) and the CHEQUE row of the payroll. Returns the number.
qint64 registrarChequeFolha(const QString& codfolha, Cheque cheque);

// Writes name, account, account name and net pay of every card numbered above 0, in table
// order, into the file (replaced whole, or left as it was on failure): each value followed by
// ",", the pay with a point and two decimals, CR LF, Windows-1252. A "," or a line break inside a
// value is written as one blank. Returns the number of lines.
int exportarFolha(const QString& caminho);

// The bank grids: the 19 columns of the view (folhabancos or a bank's) in card order, amounts shown
// "R$ 1.234,50"; query() with no condition lists every row.
PagedQuery* novoModeloBanco(const QString& visao, QObject* parent);

} // namespace orv::fiscal
