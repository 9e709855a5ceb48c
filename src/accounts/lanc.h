#pragma once
#include "accounts/pagar.h"
#include "accounts/postagens.h"
#include "platform/ui/pagedquery.h"
#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <optional>
#include <utility>

// The congregations' monthly reports (table Lanc): each report kept with its breakdown and its
// balance posted at once as a paid income of pagar.
namespace orv::accounts {

// The congregation a report is keyed for.
struct CongregacaoDoLanc {
    qint64 cod = 0;
    QString cod2, nome, setor, setornome;
};
// The first congregation whose cod2 is the code; empty when none has it.
std::optional<CongregacaoDoLanc> congregacaoPorCodigo(const QString& cod2);
// The congregation with exactly that name, else the first equal one ignoring case and accents.
std::optional<CongregacaoDoLanc> congregacaoPorNome(const QString& nome);
// A payee code: the kind ("11" minister, "12" congregation) and the number padded to eight digits.
QString codigoPg(const QString& tipo, const QString& numero);
// The payee code of a congregation: "12" and its cod2 padded to eight digits ("1200000012").
QString codigoPgCongregacao(const QString& cod2);
// The code of a payment form of the lookup forma ("Dinheiro" -> "1").
std::optional<QString> codigoDaFormaDoLanc(const QString& forma);

// The amount as the report's boxes show it, "#,##0.00;(#,##0.00)": "1.000,00", a negative "(150,00)".
QString valorDoLanc(double valor);

// One report, field by field; the amounts in their shown forms.
struct Lancamento {
    qint64 numLanc = 0; // given by the save
    QString codcon, cong;
    QDate datalanc;
    QString datalancGravada; // as stored: a text that names no day shows so
    QString referente, ano;
    QString entrada, saida, retiro, apropriacao, sede, saldo;
    QString setor, setornome, usuario;
    QString forma, formacod, banco, chequen, portador, dtcheque;
    QString din, cheque, pre, vales, dep;
    QString conta, nomeconta, desc1, desc2, media, referente2;
};

// The number the next report gets as things stand (shown before the save asks).
qint64 proximoLanc();
// The paid income a report's save posts for its balance; `doc` is the congregation's COD, which the report
// itself does not keep.
LinhaPagar postagemDoLanc(const Lancamento& l, const QString& doc);
// Stores the report under the next number with its posting, in one transaction: neither is kept
// when either fails. Returns the report's number.
qint64 salvarLanc(const Lancamento& l, const LinhaPagar& lancamentoPagar);
// The first report whose text number field (numlanc2 or numlanctxt) is the number.
std::optional<Lancamento> lancPorNumero(const QString& campo, const QString& numero);

// What a delete finds of the postings of the reports as a grid listed them (GradeLanc::linhaListada), each with
// the report named ("Nº 3, VILA NOVA, 01/12/2026, saldo 1.500,00"); a report no longer on file has none. A
// posting is the row that still shows what the report's save wrote into it (account, payee code,
// "Lançamentos", date, balance); one that no other report's still holds its payee code, the day it was written
// and the balance posted (valorentrada, which the payables screens do not change) is its posting changed there.
QList<std::pair<QString, PostagemDoLancamento>> postagensDosLancs(const QList<QSqlRecord>& listados);
// Deletes the reports with their postings in one transaction (see excluirPostagens: `vistas` as the question
// showed them, the changed ones taken when `comAlteradas`). None is deleted when another workstation changed or
// deleted a report since it was listed (Error::changedElsewhere, Error::deletedElsewhere), or a posting since
// the question.
void excluirLancs(const QList<QSqlRecord>& listados, const QList<PostagemDoLancamento>& vistas = {},
                  bool comAlteradas = false);

// A grid over Lanc read a page at a time as it scrolls; amounts and dates shown as the boxes show
// them. An editable grid writes a cell when it is left; a value its column cannot hold goes to the
// error reporter and the stored one shows again.
class GradeLanc : public PagedQuery {
public:
    struct Coluna {
        QString titulo;
        QString campo;
    };
    GradeLanc(const QList<Coluna>& colunas, bool editavel, QObject* parent = nullptr);

    // One congregation's reports (codcontxt), newest first or in stored order.
    void listarCongregacao(const QString& codigo, bool recentesPrimeiro);
    // The reports of a duplicate key.
    void listarChave(const QString& chave);
    void listarTodos();
    // The reports of the period, both days included, newest first.
    void listarPeriodo(const QDate& de, const QDate& ate);
    // The last listing again, as the rows stand now.
    void relistar();

    qint64 numeroAt(int row) const { return keyAt(row).toLongLong(); }
    // The row's stored values as the grid lists them, with its NumLanc.
    QSqlRecord linhaListada(int row) const;
    QString texto(int row, const QString& campo) const;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    static constexpr int kPagina = 200;

protected:
    QVariant shown(int column, const QVariant& value) const override;

private:
    void listar(const QString& ordem, bool desc, const QString& condicao, const QVariantList& valores);
    QStringList m_campos;
    bool m_editavel;
    QHash<QPair<int, int>, QVariant> m_gravados; // cells written since the last listing
};

// The first sector (in the order of the field) whose code or name (campo "codset" or "setor")
// contains the text, matched as itself; empty when none does.
struct SetorDoLanc {
    QString codset, setor;
};
std::optional<SetorDoLanc> setorContendo(const QString& campo, const QString& texto);

// The ministers' register, when the data file has it, and a minister by name.
bool haObreiros();
struct ObreiroDoBalanco {
    QString nome, ficha;
};
std::optional<ObreiroDoBalanco> obreiroPorNome(const QString& nome);

// The 36 columns of the report screen's grid and the 16 of the deletion screen's.
const QList<GradeLanc::Coluna>& colunasDaGradeLanc();
const QList<GradeLanc::Coluna>& colunasDaExclusaoLanc();

} // namespace orv::accounts
