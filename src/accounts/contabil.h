#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// The accounting entries (tables caixacont, outflows, and caixacont2, inflows), the accounting
// chart planocontascontabil they name, and the day's totals read from the two entries' views.
namespace orv::accounts {

// An account of the accounting chart.
struct ContaContabil {
    QString cred; // its code
    QString descricao;
    QString conta;
    QString familia;
    QString codfamilia;
};
// The account with that code, or with that description; empty when the chart lacks it.
std::optional<ContaContabil> contaContabilPorCodigo(const QString& cred);
std::optional<ContaContabil> contaContabilPorDescricao(const QString& descricao);

// One entry as the screens write it: every text as the boxes hold it.
struct LancamentoContabil {
    QDate data;
    QString contadebito;     // the debit account's number
    QString contadebitodesc; // its description
    QString contadebitored;  // its code
    QString familiadebito;
    QString codfamiliadebito;
    QString contacredito;
    QString contacreditodesc;
    QString contacreditored;
    QString familiacredito;
    QString codfamiliacredito;
    QString valor; // the amount as typed: the credit value; the debit value is its negative
    QString historico;
    QString usuario;
    QString codusuario;
    QDateTime datausuario;
};

// The entry number as shown and stored in COD: "00000001".
QString codigoLancamentoContabil(qint64 numero);
// The number the next entry of the table would take now.
qint64 proximoLancamentoContabil(const QString& tabela);
// The debit value of an amount: its size with a minus, "-150,00" for "150" and for "-150".
QString valorDebito(double valor);
// Stores the entry, numbered inside the transaction (largest codnum + 1); returns the number.
// An amount that is not one is refused (3421) and nothing is stored.
qint64 salvarLancamentoContabil(const QString& tabela, const LancamentoContabil& l);

// One day's totals: the sum of the entradas (credit values of the inflows) and of the saídas
// (debit values of the outflows, negative); empty for a day without any.
struct TotaisDoDia {
    std::optional<double> entradas;
    std::optional<double> saidas;
};
TotaisDoDia totaisDoDia(const QDate& dia);

} // namespace orv::accounts
