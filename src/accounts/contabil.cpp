/*
 * Looks up accounts of the accounting chart planocontascontabil, stores accounting entries in a
 * table the caller names, and reads one day's totals from the caixacontentrada and caixacontsaida
 * views. Each entry is numbered from the table's codnum column inside the same transaction as its
 * INSERT. Each entry's datarel is written with ptbr::formatDate, and totaisDoDia formats the day
 * the same way, so equality on datarel finds that day's rows.
 */
#include "accounts/contabil.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include <cmath>

namespace orv::accounts {
namespace {

// Returns the row whose `campo` column equals `valor` exactly; failing that, it returns the first
// matching row in rowid order. `campo` is pasted into the SQL, so it must be a column name.
std::optional<ContaContabil> conta(const char* campo, const QString& valor)
{
    db::Query q(DataFile::Main,
                QString("SELECT cred, Descricao, conta, familia, codfamilia FROM planocontascontabil WHERE %1 = ? "
                        "ORDER BY rowid")
                    .arg(campo));
    q.bind(valor).exec();
    std::optional<ContaContabil> primeira;
    while (q.next()) {
        const ContaContabil c{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString(), q.value(4).toString()};
        // The exact text first, then the first one equal but for case and accents.
        if (q.value(campo == QStringLiteral("cred") ? 0 : 1).toString() == valor) return c;
        if (!primeira) primeira = c;
    }
    return primeira;
}

std::optional<double> soma(const QString& sql, const QString& dia)
{
    const QVariant v = db::scalar(DataFile::Main, sql, {dia});
    // No row, or a NULL value, gives an empty result rather than 0.
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toDouble();
}

} // namespace

std::optional<ContaContabil> contaContabilPorCodigo(const QString& cred) { return conta("cred", cred); }

std::optional<ContaContabil> contaContabilPorDescricao(const QString& descricao)
{
    return conta("Descricao", descricao);
}

// The number 42 gives "00000042"; rightJustified never cuts, so a nine-digit number keeps all nine
// digits.
QString codigoLancamentoContabil(qint64 numero) { return QString::number(numero).rightJustified(8, '0'); }

// This number is read outside any transaction, so a later save draws its own number, which may
// differ from it.
qint64 proximoLancamentoContabil(const QString& tabela) { return db::nextNumber(DataFile::Main, tabela, "codnum"); }

QString valorDebito(double valor) { return "-" + ptbr::formatAmount(std::fabs(valor)); }

qint64 salvarLancamentoContabil(const QString& tabela, const LancamentoContabil& l)
{
    bool ok = true;
    // An empty amount counts as 0 without being parsed. Any other text that is not an amount
    // throws before the transaction opens, so nothing is stored.
    const double valor = l.valor.isEmpty() ? 0 : ptbr::parseAmount(l.valor, &ok);
    if (!ok) throw db::wrongTypeError(l.valor);
    db::Transaction t(DataFile::Main);
    const qint64 numero = db::nextNumber(DataFile::Main, tabela, "codnum");
    // contadebito fills both contadebito and contadebitonum. valordebito holds the negated size
    // ("150" gives "-150,00"), while valorcredito keeps the typed text.
    db::execute(DataFile::Main,
                QString("INSERT INTO %1 (COD, codnum, data, datarel, contadebito, contadebitonum, contadebitodesc, "
                        "valordebito, contacredito, contacreditonum, contacreditodesc, valorcredito, Historico, "
                        "usuario, codusuario, datausuario, codfamiliadebito, familiadebito, codfamiliacredito, "
                        "familiacredito, contadebitored, contacreditored) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                    .arg(tabela),
                {codigoLancamentoContabil(numero),
                 numero,
                 ptbr::toIso(l.data),
                 ptbr::formatDate(l.data),
                 l.contadebito,
                 l.contadebito,
                 l.contadebitodesc,
                 valorDebito(valor),
                 l.contacredito,
                 l.contacredito,
                 l.contacreditodesc,
                 l.valor,
                 l.historico,
                 l.usuario,
                 l.codusuario,
                 l.datausuario.toString("yyyy-MM-dd HH:mm:ss"),
                 l.codfamiliadebito,
                 l.familiadebito,
                 l.codfamiliacredito,
                 l.familiacredito,
                 l.contadebitored,
                 l.contacreditored});
    // The save is noted with the padded code before the commit.
    db::noteSaving(codigoLancamentoContabil(numero));
    t.commit();
    return numero;
}

TotaisDoDia totaisDoDia(const QDate& dia)
{
    // One day's rows, through the datarel index of each table.
    const QString d = ptbr::formatDate(dia);
    return {soma("SELECT SomaDevalorcredito FROM caixacontentrada WHERE datarel = ?", d),
            soma("SELECT SomaDevalordebito FROM caixacontsaida WHERE datarel = ?", d)};
}

} // namespace orv::accounts
