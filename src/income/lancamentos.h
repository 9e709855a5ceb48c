#pragma once
#include "accounts/pagar.h"
#include "accounts/postagens.h"
#include "income/tesouraria.h"
#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The daily cash entries (table Reciboslancamentos), each posted with its paid pagar row, and the
// write-off of scheduled payables.
namespace orv::income {

// The entry number as the screen shows it: "0001", "0010", "10000".
QString fichaLancamento(qint64 numero);
// The number the next entry would take now.
qint64 proximoLancamento();
// Stores the entry and its pagar row in one transaction, numbered inside it (largest + 1, the
// number also going into the row's doc); returns the number. Nothing is stored when anything fails.
qint64 salvarLancamento(const Campos& campos, accounts::LinhaPagar pagar);
std::optional<QSqlRecord> lancamentoPorFicha(const QString& ficha);
std::optional<QSqlRecord> lancamentoPorNome(const QString& nome);
// Deletes the entry with its posting (see the other excluirLancamento); false when there is none.
bool excluirLancamento(const QString& ficha, const QSqlRecord& carregado = {});

// The same for either entry table: the daily cash entries (kLancamentos) or the ministers'
// tithe entries (kLancamentosOB), which have the same fields and a few more.
inline const QString kLancamentos = QStringLiteral("Reciboslancamentos");
inline const QString kLancamentosOB = QStringLiteral("ReciboslancamentosOB");
qint64 proximoLancamento(const QString& tabela);
// The entry as stored is noted under the table's name (db::noteSavedRows), read as lancamentoPorFicha reads it.
qint64 salvarLancamento(const QString& tabela, const Campos& campos, accounts::LinhaPagar pagar);
// The entry row alone, under the number given (inside the caller's transaction).
void incluirLancamento(const QString& tabela, qint64 numero, const Campos& campos);
std::optional<QSqlRecord> lancamentoPorFicha(const QString& tabela, const QString& ficha);
std::optional<QSqlRecord> lancamentoPorNome(const QString& tabela, const QString& nome);

using accounts::PostagemDoLancamento;
using accounts::telaDaPostagem;
// What a delete of an entry finds of the paid posting its save made (accounts::acharPostagem): the row of the
// entry's number that still shows what the save posted from the entry (see alterarLancamento); the ministers'
// tithes and the daily cash share the numbers, so an entry of the other table with the same number and the same
// posting takes one of those rows too. A row of its number, no other entry's, that still holds its payee and
// account is its posting changed on the payables.
// The posting of the entry numbered `ficha`; none when there is no such entry.
std::optional<PostagemDoLancamento> postagemDoLancamento(const QString& tabela, const QString& ficha);

// Deletes the entry and, in the same transaction, its posting: the one told apart, or the changed one
// when `comAlterada` (the user agreed to it); the others stay. `vista` is what the question showed
// (postagemDoLancamento): when the posting is no longer found the same way, or that row changed since,
// nothing is deleted (Error::changedElsewhere, naming the posting). `carregado` as for the entry's change. False when
// there is no such entry.
bool excluirLancamento(const QString& tabela, const QString& ficha, const QSqlRecord& carregado = {},
                       const std::optional<PostagemDoLancamento>& vista = {}, bool comAlterada = false);

// What an entry's paid pagar row is made of: the entry screen's boxes after the save's blank rule.
struct Espelho {
    QDate data;        // vencimento, pagamento, vencimentorel
    QString referente; // descricao
    QString credor;
    QString conta, cod, tipo, tipoid;
    QString forma, formacod;
    QString usuario;
    QDate datahora;
    QString ficha2, codpg;
    QString valor;      // the amount as typed
    bool saida = false; // an outflow: "-1.500,00" in valor and valorsaida, the typed text in valor2
};
// The paid pagar row of an entry (its doc is given by the save).
accounts::LinhaPagar espelhoDeLancamento(const Espelho& e);

// The posting of an entry whose fields (by the entry's field names) `campo` gives.
Espelho espelhoDosCampos(const std::function<QString(const QString&)>& campo, bool saida);
// The posting of an entry as its stored row gives it: an outflow when it holds an outflow amount above zero.
// A ministers' tithe entry keeps the month it is for in `referente`: its posting's purpose is not in the row.
Espelho espelhoDoLancamento(const QString& tabela, const QSqlRecord& r);
// "Alterar" of the entry numbered `ficha`: its fields written and its paid pagar row made to show it again,
// in one transaction, so that the payables count what the entry now says. The posting is the row of its
// number that still shows the entry as it was stored (payee, account, date, amount and, on the daily cash,
// its purpose); it is written only where the entry's change reaches it. `carregado` is the entry as the
// screen loaded it (another workstation's change since is not overwritten). A posting changed or deleted
// on the payables screen since leaves nothing written (Error::changedElsewhere, saying so). False when
// there is no such entry.
bool alterarLancamento(const QString& tabela, const QString& ficha, const Campos& campos,
                       const QSqlRecord& carregado = {});
// The refusal alterarLancamento would give, read before the screen asks its question (nothing written):
// throws it (Error::changedElsewhere) when the change reaches a posting no longer found.
void conferirAlteracao(const QString& tabela, const QString& ficha, const Campos& campos);

// The write-off grid: the 27 columns of the daily cash screen, read a page at a time.
class GradeProgramados : public accounts::GradePagar {
public:
    explicit GradeProgramados(QObject* parent = nullptr);
    // Unpaid payables (kind 0, pago 0) due within the period, both ends included, earliest first.
    void listar(const QDate& de, const QDate& ate);
};
// Writes the payment of a payable: pagamento, pago, pagotexto, usuario and datahora of that row.
// `listado` is the row as the write-off grid listed it: one paid, changed or deleted on another
// workstation since is not written (Error::changedElsewhere, Error::deletedElsewhere).
bool baixarProgramado(qint64 rowid, const QDate& pagamento, const QString& pago, const QString& pagotexto,
                      const QString& usuario, const QDate& datahora, const QSqlRecord& listado);

} // namespace orv::income
