#pragma once
#include "platform/ui/pagedquery.h"
#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <bitset>
#include <initializer_list>
#include <optional>
#include <utility>

// The payables and receivables record (table pagar): one row per scheduled or recorded money
// movement, written by every treasury screen that posts one. A row is identified by its rowid.
namespace orv::accounts {

inline constexpr int kColunasPagar = 40;
// The column names in their positions 0 to 39.
const QStringList& colunasPagar();

// The payment date of a row not paid.
inline const QDate kNaoPago{1000, 1, 1};

// One row of pagar, field by field in position order. Dates left invalid are stored empty;
// numbers left unset are stored as NULL; texts are stored as given.
struct LinhaPagar {
    QDate vencimento;          // 0
    QString descricao;         // 1
    QString credor;            // 2
    QString doc;               // 3
    QString valor;             // 4  "-1.500,00" on outflows
    QDate pagamento;           // 5  kNaoPago while not paid
    std::optional<int> pago;   // 6  1 paid, 0 not
    QDate vencimentorel;       // 7
    QString fone;              // 8
    QString pagotexto;         // 9  "Sim" / "Não"
    QString banco;             // 10
    QString campo11;           // 11
    QString campo12;           // 12
    QString conta;             // 13 account name
    std::optional<qint64> cod; // 14 account code as a number
    QString codtexto;          // 15 account code as text ("010201")
    QString tipo;              // 16 "Saida" / "Entrada"
    std::optional<int> tipoID; // 17 0 / 1
    QString campo18;           // 18
    QString forma;             // 19
    QString formacod;          // 20
    QString formacodtexto;     // 21
    QString usuario;           // 22
    QDate datahora;            // 23
    QString codcredor;         // 24
    QString codcredortexto;    // 25
    QString chequen;           // 26
    QString dtcheque;          // 27
    QString text2;             // 28
    QString portador;          // 29
    QString valor2;            // 30
    QString dia;               // 31
    QString mes;               // 32
    QString ano;               // 33
    QString valorentrada;      // 34
    QString valorsaida;        // 35
    QString codcredorpg;       // 36
    QString origem;            // 37
    QString indicador1;        // 38
    QString indicador2;        // 39
};

// A set of positions, written as ranges: posicoes({{0, 17}, {19, 29}, {35, 35}}).
using PosicoesPagar = std::bitset<kColunasPagar>;
PosicoesPagar posicoes(std::initializer_list<std::pair<int, int>> faixas);

// Amount texts of the writers: an outflow always carries one minus ("-1.500,00", "-0,00"),
// whatever sign the typed amount had; an inflow keeps the sign of its amount ("1.500,00",
// "-150,00": a negative inflow is a credit, never a debt); a cheque amount and the receivables'
// change carry none ("150,00").
QString valorDeSaida(double valor);
QString valorDeEntrada(double valor);
QString valorSemSinal(double valor);

// The row writer. Adds a row with all 40 positions and returns its rowid.
qint64 incluirPagar(const LinhaPagar& linha);
// A row of its own (a save of the payables screen): in its own transaction, its rowid noted (db::noteSaving), and the
// row as stored (kPagarGravado), for a screen that holds it should the commit's outcome not be known.
qint64 salvarPagar(const LinhaPagar& linha);
// The row with only the given positions kept; every other one left as a new row leaves it.
LinhaPagar soPosicoes(const LinhaPagar& linha, const PosicoesPagar& quais);

// Writes the given positions of the row in a transaction of its own; false when there is no such row.
// With the row as the screen read or listed it (`carregado`, see lerPagar and PagedQuery::listedRow),
// refused when another workstation changed those positions since (Error::changedElsewhere) or deleted
// the row (Error::deletedElsewhere).
bool alterarPagar(qint64 rowid, const LinhaPagar& linha, const PosicoesPagar& quais, const QSqlRecord& carregado = {});
// The same inside a transaction the caller holds, for a change that writes other rows with it.
bool alterarPagarNaTransacao(qint64 rowid, const LinhaPagar& linha, const PosicoesPagar& quais,
                             const QSqlRecord& carregado = {});
// The positions at which two rows differ.
PosicoesPagar diferencas(const LinhaPagar& a, const LinhaPagar& b);
// The rows whose doc is that text, in stored order.
QList<qint64> pagarDoDoc(const QString& doc);
// The same rows read whole, in one statement: each with its rowid and as read (see lerPagar).
struct PagarLido {
    qint64 rowid = 0;
    LinhaPagar linha;
    QSqlRecord lido;
};
QList<PagarLido> lerPagarDoDoc(const QString& doc);
// The rows of that payee code due or written on that day, read whole.
QList<PagarLido> lerPagarDoCredor(const QString& codcredorpg, const QDate& data);
// Deletes the row in a transaction of its own; false when there is none (refused, as above, when it
// changed since the screen read it as `carregado`).
bool excluirPagar(qint64 rowid, const QSqlRecord& carregado = {});
// The same inside a transaction the caller holds, for a delete that removes other rows with it.
bool excluirPagarNaTransacao(qint64 rowid, const QSqlRecord& carregado = {});
// The row; `lido`, when given, receives it as read.
std::optional<LinhaPagar> lerPagar(qint64 rowid, QSqlRecord* lido = nullptr);
// A row as lerPagar reads it (`lido`), field by field.
LinhaPagar linhaLida(const QSqlRecord& lido);
// The name salvarPagar gives the row it stores as its transaction leaves it (db::noteSavedRows), read as lerPagar
// reads it.
inline constexpr const char* kPagarGravado = "pagar";

// Whether any row has that kind, or that description (the screens' existence tests).
bool existePagarDoTipo(const QString& tipo);
bool existePagarComDescricao(const QString& descricao);

// The limit fields of an account group, as the table holds them.
struct GrupoDeContas {
    QString codtexto, descricao, tipo, tipoid;
    QVariant limite, aviso, limitereal; // null when the field is empty
};
std::optional<GrupoDeContas> grupoPorNome(const QString& descricao);
// The kind number of a kind text ("Saida" -> "0"); empty when the lookup has none.
std::optional<QString> tipoIdDoTipo(const QString& tipo);
// The number of a paid option ("Sim" -> "1").
std::optional<QString> numeroDoPago(const QString& opcao);
// A row of a cheque-date lookup (dia, mes, ano) equal to the value, as stored.
std::optional<QString> valorDaLista(const QString& tabela, const QString& valor);
// Whether the lookup table exists in the main data file.
bool existeLista(const QString& tabela);

// A minister of the subsidy register (subsidio) by name: the row with exactly that name first,
// then the first equal one ignoring case and accents.
struct Subsidiado {
    QString nome, ficha;
    QString c2006; // the subsidy as stored
};
std::optional<Subsidiado> subsidiadoPorNome(const QString& nome);

// The grid of the payables and receivables screens: rows of pagar read a page at a time as the
// grid scrolls. Each column is a pagar field; dates show "DD/MM/YYYY". Failed reads go to the
// error reporter.
class GradePagar : public PagedQuery {
public:
    struct Coluna {
        QString titulo;
        QString campo;
    };
    explicit GradePagar(const QList<Coluna>& colunas, QObject* parent = nullptr);

    // Rows whose kind contains the text (LIKE), latest due date first.
    void listarTipo(const QString& tipoContem);
    // Rows of the kind number whose due date lies in the period (both ends included), earliest
    // first; rows of every kind when the kind number is null.
    void listarPeriodo(const QVariant& tipoid, const QDate& de, const QDate& ate);

    qint64 rowidAt(int row) const { return keyAt(row).toLongLong(); }
    // The listed row read afresh (`lido` as in lerPagar): none when it is gone. Changed since it was listed, its
    // line shows it as it is now.
    std::optional<LinhaPagar> lerDeNovo(int row, QSqlRecord* lido);
    // The field of a row as the grid shows it.
    QString texto(int row, const QString& campo) const;

    static constexpr int kPagina = 200;

protected:
    QVariant shown(int column, const QVariant& value) const override;

private:
    QStringList m_campos;
};

} // namespace orv::accounts
