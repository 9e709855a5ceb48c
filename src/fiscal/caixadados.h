#pragma once
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>

// The fiscal commission's cash book (table caixa) and the head-office upload file written from it.
namespace orv::fiscal {

// One cash-book line as the entry screen's boxes hold it; an empty box gets its default on save.
struct LinhaCaixa {
    QDate data;
    QString conta;
    QString historico;
    QString entrada; // amounts as typed ("1234,5")
    QString saida;
    QString descricao2;
    QString codcong;
    QString congregacao;
    QString usuario;
    QDate datahora;
    QString codhis;
    QDate dataconf;
    QString coduser;
    QString codsetor;
    QString setor;
    QString label10; // payee name, number and ten-digit code
    QString label11;
    QString label12;
    QString codgrupo;
    QString descricaogrupo;
    QString conferido;
    QString codconferido;
    QString obs;
    QString codent;
    QString entidade;
    QString cnpj;
    // A change of a line whose date (or day checked) names no day, left as shown: it stays as stored, and with the
    // date its copy and its month in the month block.
    bool dataComoGravada = false;
    bool dataconfComoGravada = false;
};

// Adds the line and returns its cod. The month block follows the entry date. An amount that is
// not one, or an account, congregation or entity code that is not a number, is refused before
// anything is stored (Error kWrongType).
qint64 salvarLinhaCaixa(LinhaCaixa linha);
// The cash book screen's save of a line: salvarLinhaCaixa in a transaction of its own, the cod noted
// (db::noteSaving), and the line as stored (kCaixaGravada, read as linhaCaixa reads it), for the screen to hold
// the line should the commit's outcome not be known.
qint64 lancarLinhaCaixa(const LinhaCaixa& linha);
inline constexpr const char* kCaixaGravada = "caixa";
// The stored line of that cod, whole.
std::optional<QSqlRecord> linhaCaixa(qint64 cod);

// The ten-digit payee code: kind ("11" minister, "13" member, "14" supplier) and the number in eight digits.
QString codigoFavorecido(const QString& tipo, const QString& numero);

// The text in Windows-1252, a character the code page lacks written as "?".
QByteArray em1252(const QString& texto);

// True when the text is the code of a sector (the upload file is named by it).
bool setorExiste(const QString& codigo);

// Writes every line with cod above 0, of all entities, into the file (created or overwritten):
// 69 fields joined by ";", CR LF after each line, Windows-1252. Returns the number of lines.
int exportarCaixa(const QString& caminho);

// An entity the commission supervises (table entidades).
struct Entidade {
    QString codigo;
    QString nome;
    QString cnpj;
    QString endereco;
    QString bairro;
    QString cidade;
    QString uf;
    QString cep;
};
// Makes the church's own row (code "1", name, CNPJ and address from the settings) when the table has none.
void prepararEntidades();
// The entity a picked name names: exactly that text first, then the first equal one; empty when none.
std::optional<Entidade> entidadePorNome(const QString& nome);
// The code of the sector a picked name names (that sector's own, never one whose name only contains it).
std::optional<QString> codigoDoSetor(const QString& nome);

// An account of the chart (PlanoContas) as the cash book copies it.
struct Conta {
    QString codigo; // CODTEXTO
    QString descricao;
    QString tipo; // "Entrada" or "Saida"
    QString codgrupo;
    QString descricaogrupo;
};
std::optional<Conta> contaPorCodigo(const QString& codtexto);
std::optional<Conta> contaPorDescricao(const QString& descricao);

// A congregation and its sector, by the picked name.
struct Congregacao {
    QString cod;
    QString nome;
    QString setor;
    QString setornome;
};
std::optional<Congregacao> congregacaoPorNome(const QString& nome);

// A person picked from a list by name: the stored name and the number of the given column
// (obreiros and membros Ficha, fornecedor COD).
struct Pessoa {
    QString nome;
    QString numero;
};
std::optional<Pessoa> pessoaPorNome(const QString& tabela, const QString& campoNumero, const QString& nome);

// Rewrites the line from the boxes, without the defaults of a new line; the columns that copy
// or look up the changed ones follow (data2, the month block, contanum, the account's group,
// the congregation's sector). False when the line is gone. `mostrada` is the line as the grid showed
// it (PagedQuery::listedRow): a line another workstation changed since is neither rewritten nor deleted.
// `outros` are further fields (name, text) written as given: those the user changed of what the grid
// does not show (the payee, who checked it, the note).
bool alterarLinhaCaixa(qint64 cod, const LinhaCaixa& linha, const QSqlRecord& mostrada = {},
                       const QList<std::pair<QString, QString>>& outros = {});
// Deletes the line; false when it is gone.
bool excluirLinhaCaixa(qint64 cod, const QSqlRecord& mostrada = {});
// True when some line holds exactly that history.
bool historicoExiste(const QString& historico);

} // namespace orv::fiscal

namespace orv {
class PagedQuery;
}

namespace orv::fiscal {

// The cash-book grid's fourteen columns over every line, newest date first, read as it scrolls.
PagedQuery* novoModeloCaixa(QObject* parent);

} // namespace orv::fiscal

namespace orv::fiscal {

// How the cash-book grid narrows and orders the lines. "Contains" matches the typed text itself
// ("%", "_", "*" are no patterns), ignoring case and accents; amounts order as numbers.
enum class FiltroCaixa {
    Todas,        // every line, newest date first
    Historico,    // history holding the text, by history descending
    Periodo,      // congregation 1 between the two dates (both included), newest first
    Entrada,      // amount in holding the text, largest first
    Saida,        // amount out holding the text, largest first
    OrdemEntrada, // every line, largest amount in first
    OrdemSaida,   // every line, largest amount out first
};
struct ConsultaCaixa {
    FiltroCaixa filtro = FiltroCaixa::Todas;
    QString texto;
    QDate inicio;
    QDate fim;
};
// Gives the grid's model (made by novoModeloCaixa) the lines of the query.
void listarCaixa(PagedQuery* grade, const ConsultaCaixa& consulta);

// The code (cod2) of the congregation a picked name names; empty when none.
std::optional<QString> codigoDaCongregacao(const QString& nome);

// The period of the cash reports as its two boxes last showed it (table Periodo, one row).
struct PeriodoCaixa {
    QString inicial;
    QString final_;
};
PeriodoCaixa periodoCaixa();
void gravarPeriodoCaixa(const PeriodoCaixa& p);

} // namespace orv::fiscal
