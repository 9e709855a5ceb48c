/*
 * Reads and writes the treasury's tables in the main data file: lookups of payees, accounts and
 * forms of payment, and numbered header rows, which for receipts come with their Itens1 lines.
 * Each numbered save goes through inserirNumerado inside a transaction that also covers the lines,
 * so the number and the rows commit together. Changes and deletes first compare the stored header
 * and lines with what the screen loaded (carregado, linhasLidas), and only then write. Lines are
 * tied to their receipt by the text number in norcamento.
 */
#include "income/tesouraria.h"
#include "common/linhas.h"
#include "platform/db/database.h"

namespace orv::income {
namespace {

// Prefers a row whose field holds exactly `valor` as text; otherwise the first row the query
// returned; none when it returned nothing.
std::optional<QSqlRecord> primeiroIgual(const QString& sql, const QString& campo, const QString& valor)
{
    db::Query q(DataFile::Main, sql);
    q.bind(valor).exec();
    std::optional<QSqlRecord> primeiro;
    while (q.next()) {
        const QSqlRecord r = q.raw().record();
        if (r.value(campo).toString() == valor) return r;
        if (!primeiro) primeiro = r;
    }
    return primeiro;
}

// The row numbered as the table's largest Sistema + 1; call inside the write's transaction.
qint64 inserirNumerado(const QString& tabela, const Campos& campos)
{
    // The number is taken and the row inserted inside the caller's transaction, so a failure after
    // this leaves neither committed. The number is stored twice: as the whole number Sistema and
    // as its text Ficha (42 and "42").
    const qint64 numero = db::nextNumber(DataFile::Main, tabela, "Sistema");
    incluirLinha(DataFile::Main, tabela, {"Sistema", "Ficha"}, {numero, QString::number(numero)}, campos);
    db::noteSaving(QString::number(numero));
    db::noteSavedRows(DataFile::Main, tabela,
                      QString("SELECT * FROM %1 WHERE Ficha = ? ORDER BY rowid LIMIT 1").arg(tabela),
                      {QString::number(numero)});
    return numero;
}

// Keep the columns in the order cod, descricao2, referente, valor, because linhasLidas builds each
// LinhaRecibo by position.
const QString kLinhas = QStringLiteral("SELECT COD, descricao2, referente, valor FROM Itens1 WHERE norcamento = ? "
                                       "ORDER BY rowid");

// A row changed on another workstation since the screen showed it is not deleted unseen.
void confirmarAntesDeExcluir(const QString& tabela, const QString& ficha, const QSqlRecord& carregado)
{
    // Only a record loaded for this very number is checked; the default empty record, or one
    // loaded for another number, skips the check.
    if (carregado.value("Ficha").toString() == ficha)
        db::confirmUnchanged(DataFile::Main, tabela, "Ficha", ficha, carregado, {}, true);
}

// The receipt's lines under its number (its text Ficha, its whole number Sistema), with the payee name of
// its header; inside the write's transaction.
void gravarLinhas(const QString& ficha, qint64 numero, const Campos& cabecalho, const QList<LinhaRecibo>& linhas)
{
    QString nome;
    // The last "nome" pair of the header wins; a header without one stores the lines with an empty
    // name.
    for (const auto& [campo, valor] : cabecalho)
        if (campo == "nome") nome = valor;
    // Each line keeps the text number in norcamento, which is what linhasDoRecibo and the deletes
    // match, and the whole number in orcamento.
    for (const LinhaRecibo& l : linhas)
        db::execute(DataFile::Main,
                    "INSERT INTO Itens1 (norcamento, orcamento, nome, COD, descricao2, referente, valor) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {ficha, numero, nome, l.cod, l.descricao2, l.referente, l.valor});
}

// Inside the write's transaction: the receipt's stored lines are still those the screen showed with
// it; lines another workstation changed since are not replaced or deleted unseen.
void linhasComoLidas(const QString& ficha, const QSqlRecord& carregado, const QList<LinhaRecibo>& lidas, bool excluindo)
{
    if (carregado.value("Ficha").toString() != ficha) return;
    db::holdRows(DataFile::Main, "Itens1", "norcamento", ficha);
    // Equality is field by field, and the stored lines come in rowid order, so a line added,
    // dropped or reordered counts as a change; `excluindo` tells the error whether a delete or an
    // edit was refused.
    if (linhasDoRecibo(ficha) != lidas) throw Error::changedElsewhere(excluindo);
}

} // namespace

QString codigoCredor(Credor kind, const QString& numero)
{
    const QString n = numero.trimmed();
    if (n.isEmpty()) return {};
    // The kind's value gives the two leading digits, and rightJustified pads but never cuts:
    // Membro with " 7 " gives "13" + "00000007", while a nine-digit number keeps all nine.
    return QString::number(int(kind)) + n.rightJustified(8, '0');
}

bool existeTabela(const QString& tabela) { return db::isTable(DataFile::Main, tabela); }

std::pair<QString, QString> listaDeFavorecidos(Credor kind)
{
    switch (kind) {
    case Credor::Obreiro: return {"obreiros", "nome"};
    case Credor::Congregacao: return {"congregacao", "congregacao"};
    case Credor::Membro: return {"membros", "nome"};
    case Credor::Fornecedor: return {"fornecedor", "nome"};
    // Escola has no list: the empty pair makes favorecido answer none without querying.
    case Credor::Escola: break;
    }
    return {};
}

std::optional<QSqlRecord> favorecido(Credor kind, const QString& nome)
{
    const auto [tabela, campo] = listaDeFavorecidos(kind);
    if (tabela.isEmpty()) return std::nullopt;
    return primeiroIgual(QString("SELECT * FROM %1 WHERE %2 = ? ORDER BY rowid").arg(tabela, campo), campo, nome);
}

std::optional<Conta> contaPorCodigo(const QString& codtexto)
{
    db::Query q(DataFile::Main, "SELECT Descricao, tipo, TIPOID FROM PlanoContas WHERE CODTEXTO = ? ORDER BY rowid");
    q.bind(codtexto).exec();
    if (!q.next()) return std::nullopt;
    return Conta{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

std::optional<QString> codigoDaForma(const QString& forma)
{
    const auto r = primeiroIgual("SELECT * FROM forma WHERE FORMA = ? ORDER BY rowid", "FORMA", forma);
    if (!r) return std::nullopt;
    return r->value("formacod").toString();
}

qint64 proximoRecibo() { return proximoNumero("Recibos"); }

qint64 salvarRecibo(const Campos& cabecalho, const QList<LinhaRecibo>& linhas)
{
    db::Transaction t(DataFile::Main);
    // The lines go under the number just taken, and they are noted after gravarLinhas so the note
    // holds them as this transaction leaves them.
    const qint64 numero = inserirNumerado("Recibos", cabecalho);
    gravarLinhas(QString::number(numero), numero, cabecalho, linhas);
    db::noteSavedRows(DataFile::Main, kLinhasGravadas, kLinhas, {QString::number(numero)});
    t.commit();
    return numero;
}

bool alterarRecibo(const QString& ficha, const Campos& cabecalho, const QList<LinhaRecibo>& linhas,
                   const QSqlRecord& carregado, const QList<LinhaRecibo>& linhasLidas)
{
    db::Transaction t(DataFile::Main);
    // Read before the header is written, for the whole number each new line keeps in orcamento.
    const QVariant numero =
        db::scalar(DataFile::Main, "SELECT Sistema FROM Recibos WHERE Ficha = ? ORDER BY rowid", {ficha});
    // Returning false here leaves the transaction uncommitted and the lines untouched.
    if (!alterarLinhasNaTransacao(DataFile::Main, "Recibos", cabecalho, "Ficha", ficha, carregado)) return false;
    // Both checks come before any line is deleted, so a refusal throws with nothing replaced; then
    // every stored line is dropped and `linhas` written instead.
    linhasComoLidas(ficha, carregado, linhasLidas, false);
    db::execute(DataFile::Main, "DELETE FROM Itens1 WHERE norcamento = ?", {ficha});
    gravarLinhas(ficha, numero.toLongLong(), cabecalho, linhas);
    t.commit();
    return true;
}

std::optional<QSqlRecord> reciboPorFicha(const QString& ficha) { return registroPorFicha("Recibos", ficha); }

std::optional<QSqlRecord> reciboPorNumero(const QString& numero)
{
    if (auto r = reciboPorFicha(numero)) return r;
    // A receipt whose number is kept in another text ("07", " 7") or in none is the receipt of that number.
    bool inteiro = false;
    // "07" with no receipt kept as "07" reads as 7 and finds Sistema 7; text that is not a whole
    // number, such as "7a", finds nothing.
    const qint64 n = numero.trimmed().toLongLong(&inteiro);
    if (!inteiro) return std::nullopt;
    db::Query q(DataFile::Main, "SELECT * FROM Recibos WHERE Sistema = ?");
    q.bind(n).exec();
    if (!q.next()) return std::nullopt;
    return q.raw().record();
}

std::optional<QSqlRecord> reciboPorNome(const QString& nome) { return registroPorNome("Recibos", nome); }

QList<LinhaRecibo> linhasDoRecibo(const QString& ficha)
{
    db::Query q(DataFile::Main, kLinhas);
    q.bind(ficha).exec();
    QList<QSqlRecord> lidas;
    while (q.next()) lidas << q.raw().record();
    return linhasLidas(lidas);
}

QList<LinhaRecibo> linhasLidas(const QList<QSqlRecord>& lidas)
{
    QList<LinhaRecibo> out;
    for (const QSqlRecord& r : lidas)
        out.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString()});
    return out;
}

bool excluirRecibo(const QString& ficha, const QSqlRecord& carregado, const QList<LinhaRecibo>& linhasLidas)
{
    db::Transaction t(DataFile::Main);
    confirmarAntesDeExcluir("Recibos", ficha, carregado);
    linhasComoLidas(ficha, carregado, linhasLidas, true);
    db::Query q(DataFile::Main, "DELETE FROM Recibos WHERE Ficha = ?");
    q.bind(ficha).exec();
    // No header deleted means there is no such receipt: the return comes before the lines are
    // deleted and without a commit.
    if (q.rowsAffected() < 1) return false;
    db::execute(DataFile::Main, "DELETE FROM Itens1 WHERE norcamento = ?", {ficha});
    t.commit();
    return true;
}

// Only a preview: each save reads the number again inside its own transaction, so another save in
// between stores a larger number than the one shown.
qint64 proximoNumero(const QString& tabela) { return db::nextNumber(DataFile::Main, tabela, "Sistema"); }

qint64 incluirNumerado(const QString& tabela, const Campos& campos)
{
    db::Transaction t(DataFile::Main);
    const qint64 numero = inserirNumerado(tabela, campos);
    t.commit();
    return numero;
}

std::optional<QSqlRecord> registroPorFicha(const QString& tabela, const QString& ficha)
{
    db::Query q(DataFile::Main, QString("SELECT * FROM %1 WHERE Ficha = ? ORDER BY rowid LIMIT 1").arg(tabela));
    q.bind(ficha).exec();
    if (!q.next()) return std::nullopt;
    return q.raw().record();
}

std::optional<QSqlRecord> registroPorNome(const QString& tabela, const QString& nome)
{
    return primeiroIgual(QString("SELECT * FROM %1 WHERE nome = ? ORDER BY rowid").arg(tabela), "nome", nome);
}

bool alterarPorFicha(const QString& tabela, const QString& ficha, const Campos& campos, const QSqlRecord& carregado)
{
    return alterarLinhas(DataFile::Main, tabela, campos, "Ficha", ficha, carregado);
}

bool excluirPorFicha(const QString& tabela, const QString& ficha, const QSqlRecord& carregado)
{
    db::Transaction t(DataFile::Main);
    confirmarAntesDeExcluir(tabela, ficha, carregado);
    db::Query q(DataFile::Main, QString("DELETE FROM %1 WHERE Ficha = ?").arg(tabela));
    q.bind(ficha).exec();
    const bool feito = q.rowsAffected() > 0;
    // Commits even when nothing was deleted; the result tells whether any row went.
    t.commit();
    return feito;
}

} // namespace orv::income
