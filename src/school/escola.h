#pragma once
#include "accounts/pagar.h"
#include "platform/error.h"
#include "platform/os/legacypaths.h"
#include "school/parcelas.h"
#include <QDate>
#include <QList>
#include <QPair>
#include <functional>
#include <QMap>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The Bible school's data file: packages and their stock, the registrations (itens1) and the
// look-up lists of the registration desk. Every typed value is bound.
namespace orv::escola {

// The number at the start of a text: leading digits with a point as the decimal separator;
// anything else ends it; no digits read 0 ("1,5" -> 1, "2x" -> 2, "abc" -> 0).
double numeroInicial(const QString& texto);
// The amount a text holds ("1.234,56"); nothing, or what is no amount, counts 0. `ok`: empty or an amount.
double lerQuantia(const QString& texto, bool* ok = nullptr);

// A package (produto) as the desks show it.
struct Pacote {
    QString produtoID;
    QString nome;
    QString preco;
    qint64 estoque = 0;
    QString custo;
    QString descricao;
};

// The package of that name (names are unique under the text rules, so at most one); none when
// no package has it.
std::optional<Pacote> pacote(DataFile arquivo, const QString& nome);

// What the lines of a save take from a package's stock (a negative quantity gives stock back), and the
// unit price a line gives the package.
struct MovimentoDeEstoque {
    QString nome;
    qint64 retirada = 0;
    std::optional<QString> preco;
};
// Inside the write's transaction that stores the lines: each package's stock moves on its stored value
// (estoque = estoque - quantity, with no lower bound), so that workstations taking the same package all
// count; a package takes the price of its last movement that has one. Packages are written in the order
// of their names, so that two saves of the same packages cannot lock each other out.
void moverEstoque(DataFile arquivo, const QList<MovimentoDeEstoque>& movimentos);

// A stored line a desk holds: its row, and the package and quantity stored in it (what it took from stock).
struct LinhaGuardada {
    qint64 linha = 0;
    QString pacote, quantidade;
};
// The stored lines of a registration (itens1, on the school file) or an event receipt (itens2, on the main file) of
// that number, in the order they were written.
QList<LinhaGuardada> linhasGuardadas(DataFile arquivo, qint64 numero);
// Inside the write's transaction: those stored lines leave the registration (or receipt) `numero`; the stock they
// took is the write's to give back. A line another workstation changed or removed since is refused
// (Error::changedElsewhere), so that its stock is never given back twice.
void removerLinhasGuardadas(DataFile arquivo, qint64 numero, const QList<LinhaGuardada>& linhas);

// The code of a rank of registro; none when no rank has that name.
std::optional<QString> codigoDoCargo(const QString& cargo);
// The number of an option of opcoes; none when no option has that name.
std::optional<QString> numeroDaOpcao(const QString& nome);
// Whether a caravan group (fornecedor) has that name.
bool grupoExiste(const QString& nome);

// The count of registrations as the desk lists it: the rows of totalFichas whose count begins
// with the prefix, in order.
QStringList totalFichas(const QString& prefixo);

// A stored registration row: its rowid and every field by name as text (ISO dates as stored).
struct LinhaDeInscricao {
    qint64 rowid = 0;
    QMap<QString, QString> campos; // field name in lower case -> text
    QSqlRecord lida;               // the row as read, for the comparison at its change
    QString operator[](const QString& campo) const { return campos.value(campo.toLower()); }
};
// The first row of the participant of that name, in the order the rows were written.
std::optional<LinhaDeInscricao> inscricaoPorNome(const QString& nome);
// That row as stored now; none when it is gone.
std::optional<LinhaDeInscricao> inscricaoGravada(qint64 rowid);
// The first row of the registration of that number, in the order the rows were written.
std::optional<LinhaDeInscricao> inscricaoPorNumero(qint64 numero);

// The number the next registration gets: the largest orcamento plus one (1 on an empty table).
qint64 proximaInscricao();

// A registration as the save writes it: the named fields in writing order (field, text), its
// date, and one package line per row.
using Campos = QList<QPair<QString, QString>>;
struct LinhaDePacote {
    QString produtoid, Qtde, Descricao, valortotal, preco, custo;
};
struct NovaInscricao {
    Campos campos;
    QDate data;
    QList<LinhaDePacote> linhas;
    // The stock its lines take, stored with them.
    QList<MovimentoDeEstoque> estoque;
};
// Writes the registration's rows under the next free number, taken inside the write, the stock its
// lines take, and the receivables that `parcelas` gives for that number into the main file's pagar, in one
// transaction over both files: on the server all or nothing is stored. Two SQLite files commit one after the
// other (the registration first): when the instalments are refused after the registration and its stock were
// stored, InscricaoSemParcelas says so and holds what is missing. Returns the number the registration got.
qint64 salvarInscricao(const NovaInscricao& inscricao,
                       const std::function<QList<accounts::LinhaPagar>(qint64 numero)>& parcelas);
// The instalments of a stored registration that were not posted with it.
struct ParcelasPendentes {
    qint64 numero = 0;
    QList<accounts::LinhaPagar> parcelas;
};
// A registration stored with its stock whose instalments were not: its message says so, and that SALVAR
// posts them (`deNovo`: a press meant to post them was refused too).
class InscricaoSemParcelas : public Error {
public:
    explicit InscricaoSemParcelas(const ParcelasPendentes& p, const Error& causa, bool deNovo = false);
    ParcelasPendentes pendentes;
};

// The first row of a participant (in the order written); none when the name has no row.
std::optional<qint64> primeiraLinhaDe(const QString& nome);
// Whether that row still belongs to the participant of that name.
bool linhaEDe(qint64 rowid, const QString& nome);
// Whether a registration of that number is stored.
bool inscricaoExiste(qint64 numero);
// ALTERA of a stored registration, from the row the desk shows.
struct AlteracaoDeInscricao {
    // The participant's and payment fields: written to every row of the registration (its orcamento), the
    // registration being one whatever number of lines it has.
    Campos inscricao;
    // The line's own fields (Descricao, Qtde, preco): written to the row changed.
    Campos linha;
    // The balance was not typed: when the total changes, it becomes the total less the down payment.
    bool saldoSegueOTotal = true;
    // The registration numbered `linhasDe`, held by the desk after a save of unknown outcome, takes the desk's lines
    // as they are now: its stored rows the desk removed (`removidas`) go, those it changed (`mudadas`: the row as
    // stored, and the line it holds now) are rewritten, and new lines (`novas`) are new rows of it, as the row
    // changed with its own line; the stock moves as the desk's lines give and take it (`estoque`). Nothing for
    // another registration.
    std::optional<qint64> linhasDe;
    QList<LinhaGuardada> removidas;
    QList<QPair<LinhaGuardada, LinhaDePacote>> mudadas;
    QList<LinhaDePacote> novas;
    QList<MovimentoDeEstoque> estoque;
    // The instalments the registration's save posted (`lancadas`), posted afresh from `termos` with the balance the
    // change stores, when every one is still as posted (none received, changed or removed since).
    struct Parcelas {
        QList<accounts::LinhaPagar> lancadas;
        TermosDasParcelas termos;
    };
    std::optional<Parcelas> parcelas;
};
// What the change left stored.
struct InscricaoAlterada {
    std::optional<qint64> numero;        // orcamento
    QString totalAntes, total;           // totalcupom before and after
    QString saldoAntes, saldo;           // saldo before and after
    QString sinalAntes, sinal;           // the down payment before and after
    QString parcelasAntes, parcelas;     // the count of instalments before and after
    QString vencimentoAntes, vencimento; // datapar, the first due date, before and after
    bool parcelasSeguem = false;         // the instalments posted are those the stored terms give (posted afresh)
    bool inscricaoMudou = false;         // a stored row of the registration reads otherwise after the change
    bool totalMudou() const;
};
// Writes the change in one transaction (over the main file too when it posts the instalments afresh; on two SQLite
// files instalments refused after the registration was stored, where none were posted before, are InscricaoSemParcelas,
// holding them). When the row is
// the one the desk read as `carregada`, fields another workstation changed since are not overwritten
// (Error::changedElsewhere). A line whose package, quantity or unit price changed takes every figure that follows: the
// package's code and cost, the line total (quantity x unit price) and the registration's total (the sum of its stored
// line totals, on every row), its balance too when it follows the total; its stock follows in the same write: what the
// line took is given back and what it now holds is taken. New lines take the same figures. A package no package row has
// is refused (Error::noCurrentRecord).
InscricaoAlterada alterarInscricao(qint64 rowid, const AlteracaoDeInscricao& alteracao,
                                   const QSqlRecord& carregada = {});

} // namespace orv::escola
