/*
 * Reads and writes rows of table missao as LancamentoMissao values. Every read selects the columns
 * in kCampos order, and lancamentoLido maps them by position while keeping the raw record in lido.
 * That record is what a change or delete later compares against through db::confirmUnchanged.
 * Writes store documento in credor, entrada in doc and saida in valor, and store the date as an
 * ISO string.
 */
#include "structure/missao.h"
#include "platform/db/database.h"
#include "platform/error.h"
#include "platform/os/ptbr.h"

namespace orv::structure {

namespace {
// Column order matters here, because lancamentoLido reads values 0 to 5 by position.
const QString kCampos = QStringLiteral("rowid, vencimento, descricao, credor, doc, valor");

LancamentoMissao ler(db::Query& q) { return lancamentoLido(q.raw().record()); }

// These columns are compared with the loaded record before a change or delete; rowid serves as the
// key and is not compared.
const QStringList kGravados = {"vencimento", "descricao", "credor", "doc", "valor"};

// An invalid date throws kEmptyField before anything is written; a valid date is stored as
// ptbr::toIso formats it.
QString data(const LancamentoMissao& l)
{
    if (!l.data.isValid())
        throw Error(Error::kEmptyField, QStringLiteral("O campo não pode ficar em branco. (vencimento)"));
    return ptbr::toIso(l.data);
}
} // namespace

LancamentoMissao lancamentoLido(const QSqlRecord& r)
{
    return {r.value(0),
            ptbr::fromIso(r.value(1).toString()),
            r.value(2).toString(),
            r.value(3).toString(),
            r.value(4).toString(),
            r.value(5).toString(),
            r};
}

QList<LancamentoMissao> lancamentosMissao()
{
    // Rows with an empty date are left out, and rowid orders the rows that share a day.
    db::Query q(DataFile::Main, "SELECT " + kCampos + " FROM missao WHERE vencimento <> '' ORDER BY vencimento, rowid");
    q.exec();
    QList<LancamentoMissao> out;
    while (q.next()) out.push_back(ler(q));
    return out;
}

std::optional<LancamentoMissao> lancamentoMissao(const QVariant& rowid)
{
    // An invalid rowid returns nothing without running a query.
    if (!rowid.isValid()) return std::nullopt;
    db::Query q(DataFile::Main, "SELECT " + kCampos + " FROM missao WHERE rowid = ?");
    q.bind(rowid).exec();
    if (!q.next()) return std::nullopt;
    return ler(q);
}

void incluirMissao(const LancamentoMissao& l)
{
    // The entry's row noted, for a screen that holds it should the commit's outcome not be known.
    db::savingNoted(DataFile::Main, [&] {
        db::Query q(DataFile::Main,
                    "INSERT INTO missao (vencimento, descricao, credor, doc, valor) VALUES (?, ?, ?, ?, ?)");
        q.bind(data(l)).bind(l.descricao).bind(l.documento).bind(l.entrada).bind(l.saida).exec();
        // The new rowid is noted together with a query that rereads the row in kCampos order, so
        // the row can be read back the way lancamentoLido reads it.
        const qint64 rowid = q.lastInsertId().toLongLong();
        db::noteSavedRows(DataFile::Main, kMissaoGravada, "SELECT " + kCampos + " FROM missao WHERE rowid = ?",
                          {rowid});
        return rowid;
    });
}

bool alterarMissao(const LancamentoMissao& l, const QSqlRecord& carregado)
{
    db::Transaction t(DataFile::Main);
    // This check runs inside the transaction and before the update: it throws when the stored
    // kGravados columns no longer match carregado.
    db::confirmUnchanged(DataFile::Main, "missao", "rowid", l.rowid, carregado, kGravados);
    // With dataComoGravada set, the vencimento assignment is left out of the SQL so the stored
    // date stays; the binds below follow the same order.
    db::Query q(DataFile::Main, QString("UPDATE missao SET %1descricao = ?, credor = ?, doc = ?, valor = ? "
                                        "WHERE rowid = ?")
                                    .arg(l.dataComoGravada ? QString() : QStringLiteral("vencimento = ?, ")));
    if (!l.dataComoGravada) q.bind(data(l));
    q.bind(l.descricao).bind(l.documento).bind(l.entrada).bind(l.saida).bind(l.rowid).exec();
    // No row updated means the row is gone, and the function returns before commit.
    if (q.rowsAffected() == 0) return false;
    t.commit();
    return true;
}

bool excluirMissao(const QVariant& rowid, const QSqlRecord& carregado)
{
    if (!rowid.isValid()) return false;
    db::Transaction t(DataFile::Main);
    db::confirmUnchanged(DataFile::Main, "missao", "rowid", rowid, carregado, kGravados, true);
    db::Query q(DataFile::Main, "DELETE FROM missao WHERE rowid = ?");
    q.bind(rowid).exec();
    // No row deleted means the row was already gone, and the function returns before commit.
    if (q.rowsAffected() == 0) return false;
    t.commit();
    return true;
}

} // namespace orv::structure
