#pragma once
#include "accounts/pagar.h"
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

// The paid row of pagar that an entry's save posts (a daily cash entry, a ministers' tithe, a congregation's
// monthly report), as the entry's delete finds it again, asks about it and takes it.
namespace orv::accounts {

// The screen that lists a posting of that kind: "Contas a Receber" for an inflow, else "Contas a Pagar".
QString telaDaPostagem(const LinhaPagar& postagem);

// An entry as its delete tells its posting apart from the other rows.
struct Postador {
    LinhaPagar postada;                            // what its save posted
    std::function<bool(const LinhaPagar&)> mostra; // the row still shows what was posted
    // The row still holds what the payables screens leave of the posting when they change it: a row no other
    // entry's that does is the posting, changed there.
    std::function<bool(const LinhaPagar&)> guarda;
};

// What a delete finds of the posting.
struct PostagemDoLancamento {
    enum class Estado {
        Achada,     // told apart: deleted with the entry
        Alterada,   // none shows it, but one row, no other entry's, still holds it: changed on the payables
        Ausente,    // no row is left for it: deleted, or changed past telling, on the payables
        Indistinta, // several rows could be it
    };
    Estado estado = Estado::Ausente;
    std::optional<qint64> rowid; // Achada, Alterada
    QList<qint64> iguais;        // Achada: the rows showing it, one for each entry alike (any one is its)
    QSqlRecord lida;             // that row as read
    LinhaPagar linha;            // that row (Alterada: as changed)
    LinhaPagar postada;          // what the entry's save posted
    int quantas = 0;             // Indistinta: the rows that could be it
    QString tela;                // the screen that lists it
    QString nome;                // how the question names what was posted ("do Doc 0002")
    bool operator==(const PostagemDoLancamento& o) const { return estado == o.estado && rowid == o.rowid; }
};

// The posting of `este` among the rows read that may be it; `outros` are the entries whose postings those rows
// may be too. `nome` as in PostagemDoLancamento.
PostagemDoLancamento acharPostagem(const Postador& este, const QList<Postador>& outros, const QList<PagarLido>& linhas,
                                   const QString& nome);

// Inside the delete's transaction, the postings of the entries deleted: `agora` as they are found now, `vistas`
// as the user's question showed them (empty: nothing was shown). When one is no longer found as shown, nothing
// is deleted and the error names it (Error::changedElsewhere). Otherwise the ones told apart are deleted (each
// entry alike takes a row of its own), and the changed ones when `comAlteradas`.
void excluirPostagens(const QList<PostagemDoLancamento>& agora, const QList<PostagemDoLancamento>& vistas,
                      bool comAlteradas);

// "Confirma a Exclusão do Registro !!!", saying first what becomes of each posting not found as posted. Each
// posting comes with the entry it is of, named when several are deleted together ("Nº 3, VILA NOVA,
// 01/12/2026"). Not confirmed: empty. Confirmed: whether the changed postings go too (a changed one makes the
// answers Sim, Não and Cancelar).
std::optional<bool> perguntarExclusao(const QList<std::pair<QString, PostagemDoLancamento>>& postagens);

} // namespace orv::accounts
