/*
 * Stores and reads payroll rows (table folha), looks up codes and descriptions in related tables,
 * records payroll cheques, writes a comma-separated export and builds a paged grid over a given
 * view. A new row gets its number from db::nextNumber inside the same transaction that inserts it,
 * and is noted under kFolhaGravada. The lookups go through campoDe. The export writes four fields
 * a row in Windows-1252 and replaces the file only after a complete write.
 */
#include "fiscal/folhadados.h"
#include "common/linhas.h"
#include "fiscal/caixadados.h"
#include "platform/db/database.h"
#include "platform/error.h"
#include "platform/os/ptbr.h"
#include "platform/ui/pagedquery.h"
#include <QSaveFile>
#include <QStringList>

namespace orv::fiscal {
namespace {

std::optional<QString> campoDe(const QString& tabela, const QString& campo, const QString& valor,
                               const QString& resultado)
{
    // No matching row gives nullopt; otherwise the resultado column of the row linhaPorTexto
    // finds, as text.
    const auto r = linhaPorTexto(DataFile::Main, tabela, campo, valor);
    if (!r) return std::nullopt;
    return r->value(resultado).toString();
}

} // namespace

// salvarFolha does not use this value: it takes the number again inside its own transaction.
qint64 proximaFolha() { return db::nextNumber(DataFile::Main, "folha", "CODFOLHANUM"); }

qint64 salvarFolha(const CamposFolha& campos)
{
    db::Transaction t(DataFile::Main);
    const qint64 numero = db::nextNumber(DataFile::Main, "folha", "CODFOLHANUM");
    // Both key columns get the same number, e.g. 42 as CODFOLHA "42" and CODFOLHANUM 42.
    incluirLinha(DataFile::Main, "folha", {"CODFOLHA", "CODFOLHANUM"}, {QString::number(numero), numero}, campos);
    db::noteSaving(QString::number(numero));
    db::noteSavedRows(DataFile::Main, kFolhaGravada, "SELECT * FROM folha WHERE CODFOLHA = ? ORDER BY rowid LIMIT 1",
                      {QString::number(numero)});
    t.commit();
    return numero;
}

std::optional<QSqlRecord> folhaPorCodigo(const QString& codfolha)
{
    // If several rows share a code, the earliest by rowid is the one returned.
    db::Query q(DataFile::Main, "SELECT * FROM folha WHERE CODFOLHA = ? ORDER BY rowid LIMIT 1");
    q.bind(codfolha).exec();
    if (!q.next()) return std::nullopt;
    return q.raw().record();
}

std::optional<QSqlRecord> folhaPorNome(const QString& nome)
{
    return linhaPorTexto(DataFile::Main, "folha", "nome", nome);
}

bool alterarFolha(const QString& codfolha, const CamposFolha& campos, const QSqlRecord& carregada)
{
    return alterarLinhas(DataFile::Main, "folha", campos, "CODFOLHA", codfolha, carregada);
}

std::optional<QString> codigoDaFolha(const QString& descricao)
{
    return campoDe("FOLHAstatus", "Descricao", descricao, "CODTEXTO");
}

std::optional<QString> descricaoDaConta(const QString& codtexto)
{
    return campoDe("PlanoContas", "CODTEXTO", codtexto, "Descricao");
}

std::optional<QString> codigoDaConta(const QString& descricao)
{
    return campoDe("PlanoContas", "Descricao", descricao, "CODTEXTO");
}

std::optional<QString> codigoDaFormaPagamento(const QString& forma)
{
    return campoDe("forma", "FORMA", forma, "formacod");
}

std::optional<QString> fichaDoObreiro(const QString& nome) { return campoDe("obreiros", "nome", nome, "Ficha"); }

QString codigoObreiro(const QString& ficha)
{
    const QString n = ficha.trimmed();
    if (n.isEmpty()) return {};
    // For example, ficha " 57 " gives "11" + "00000057" = "1100000057"; a ficha of more than eight
    // characters is kept whole, not cut.
    return "11" + n.rightJustified(8, '0');
}

Referencia lerReferencia()
{
    // Only the first row counts, and an empty table gives an empty Referencia; note that
    // referente2 is the first column read.
    db::Query q(DataFile::Main, "SELECT referente2, referente FROM folharef ORDER BY rowid LIMIT 1");
    q.exec();
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

void gravarReferencia(const Referencia& r)
{
    db::Transaction t(DataFile::Main);
    db::Query u(DataFile::Main,
                "UPDATE folharef SET referente2 = ?, referente = ? WHERE rowid = (SELECT MIN(rowid) FROM folharef)");
    u.bind(r.referente2).bind(r.referente).exec();
    // When no row was updated, meaning the table was empty, its first row is inserted instead.
    if (u.rowsAffected() < 1)
        db::execute(DataFile::Main, "INSERT INTO folharef (referente2, referente) VALUES (?, ?)",
                    {r.referente2, r.referente});
    t.commit();
}

qint64 registrarChequeFolha(const QString& codfolha, Cheque cheque)
{
    db::Transaction t(DataFile::Main);
    // The cheque number is taken inside the transaction, so the number, the folha update and the
    // cheque record commit together.
    const qint64 numero = tomarCheque();
    cheque.numero = QString::number(numero);
    // With no codfolha, the cheque is recorded without marking any payroll row.
    if (!codfolha.isEmpty())
        db::execute(DataFile::Main, "UPDATE folha SET numcheque = ? WHERE CODFOLHA = ?", {numero, codfolha});
    gravarCheque(cheque, FormaCheque::Folha);
    t.commit();
    return numero;
}

namespace {
// One exported value: the separator and line breaks would split the line.
QString campoExportado(const QVariant& v)
{
    // The "." an empty box was saved as is no name or account for the reader of the file.
    QString s = v.isNull() || v.toString() == ptbr::kEmptyText ? QString() : v.toString();
    // CR LF becomes one space before the single characters are replaced, not two.
    s.replace("\r\n", " ");
    // A comma inside a value would shift every later field of the comma-separated line.
    for (QChar c : {QChar(','), QChar('\r'), QChar('\n')}) s.replace(c, ' ');
    return s;
}
} // namespace

int exportarFolha(const QString& caminho)
{
    db::Query q(
        DataFile::Main,
        "SELECT nome, contacontabil, contacontabildesc, totalnum FROM folha WHERE CODFOLHANUM > 0 ORDER BY rowid");
    q.exec();
    QByteArray saida;
    int total = 0;
    while (q.next()) {
        QString linha;
        // Each field, the total included, is followed by a comma, e.g.
        // "nome,conta,descrição,1234.50,"; the total always uses a "." with two decimals.
        for (int i = 0; i < 3; ++i) linha += campoExportado(q.value(i)) + ",";
        const QVariant t = q.value(3);
        linha += (t.isNull() ? QString() : QString::number(t.toDouble(), 'f', 2)) + ",";
        saida += em1252(linha) + "\r\n";
        ++total;
    }
    QSaveFile f(caminho);
    // A failed open, a short write or a failed commit leaves any existing file as it was and
    // throws Error 75.
    if (!f.open(QIODevice::WriteOnly) || f.write(saida) != saida.size() || !f.commit())
        throw Error(75, "Erro de caminho/arquivo: " + caminho);
    return total;
}

namespace {
class ModeloBanco : public PagedQuery {
public:
    using PagedQuery::PagedQuery;

protected:
    QVariant shown(int column, const QVariant& value) const override
    {
        // VALORREAL to LIQUIDO in the currency format.
        if (column < 5 || column > 12 || value.isNull()) return value;
        return "R$ " + ptbr::formatAmount(value.toDouble());
    }
};
} // namespace

PagedQuery* novoModeloBanco(const QString& visao, QObject* parent)
{
    const QStringList campos{"CODID",
                             "cod",
                             "codtxt",
                             "NOME",
                             "FUNCAO",
                             "VALORREAL",
                             "EXTRAS",
                             "BRUTO",
                             "ADIANTAMENTO",
                             "VALE_TRANSPORTE",
                             "INSS",
                             "TOTALDESCONTOS",
                             "LIQUIDO",
                             "BANCO",
                             "AGENCIA",
                             "C/CeC/P",
                             "CONTACONTABILORDEM",
                             "CONTACONTABIL",
                             "DESCRICAO"};
    QList<PagedQuery::Column> colunas;
    // Each column is selected inside double quotes, since names such as "C/CeC/P" are not plain
    // identifiers.
    for (const QString& c : campos) colunas.append({c, '"' + c + '"'});
    return new ModeloBanco(DataFile::Main, visao, "CODID", colunas, 200, parent);
}

} // namespace orv::fiscal
