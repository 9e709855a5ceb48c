/*
 * Row helpers on db::Query: find a row by a text field, update rows by key (optionally checking
 * the screen's loaded copy first), insert a row, and read or write the first row of a one-row
 * table. alterarLinhas only wraps alterarLinhasNaTransacao in its own transaction, and
 * gravarLinhaUnica falls back to incluirLinha when no row exists.
 */
#include "common/linhas.h"
#include "platform/db/database.h"
#include <QStringList>

namespace orv {

std::optional<QSqlRecord> linhaPorTexto(DataFile f, const QString& tabela, const QString& campo, const QString& texto)
{
    db::Query q(f, QString("SELECT * FROM %1 WHERE %2 = ? ORDER BY rowid").arg(tabela, campo));
    q.bind(texto).exec();
    std::optional<QSqlRecord> primeira;
    while (q.next()) {
        const QSqlRecord r = q.raw().record();
        // The database match may be looser than QString equality, so an exact match returns at
        // once; otherwise the first row by rowid is kept.
        if (r.value(campo).toString() == texto) return r;
        if (!primeira) primeira = r;
    }
    return primeira;
}

bool alterarLinhas(DataFile f, const QString& tabela, const QList<std::pair<QString, QString>>& campos,
                   const QString& campoChave, const QString& chave, const QSqlRecord& carregada)
{
    db::Transaction t(f);
    const bool feito = alterarLinhasNaTransacao(f, tabela, campos, campoChave, chave, carregada);
    // A throw from the body above skips this commit.
    t.commit();
    return feito;
}

bool alterarLinhasNaTransacao(DataFile f, const QString& tabela, const QList<std::pair<QString, QString>>& campos,
                              const QString& campoChave, const QString& chave, const QSqlRecord& carregada)
{
    QStringList sets, escritos;
    for (const auto& c : campos) {
        sets << c.first + " = ?";
        escritos << c.first;
    }
    // A row the screen loaded under another key is not the one written here.
    if (!carregada.isEmpty() && carregada.value(campoChave).toString() == chave)
        db::confirmUnchanged(f, tabela, campoChave, chave, carregada, escritos);
    db::Query q(f, QString("UPDATE %1 SET %2 WHERE %3 = ?").arg(tabela, sets.join(", "), campoChave));
    // Values are bound in the order of campos, then the key, matching the placeholders of the
    // statement.
    for (const auto& c : campos) q.bind(c.second);
    q.bind(chave).exec();
    return q.rowsAffected() > 0;
}

qint64 incluirLinha(DataFile f, const QString& tabela, QStringList nomes, QVariantList valores,
                    const QList<std::pair<QString, QString>>& campos)
{
    for (const auto& [campo, valor] : campos) {
        nomes << campo;
        valores << valor;
    }
    db::Query q(f, QString("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(tabela, nomes.join(", "), QStringList(nomes.size(), "?").join(", ")));
    for (const QVariant& v : valores) q.bind(v);
    q.exec();
    return q.lastInsertId().toLongLong();
}

QStringList linhaUnica(DataFile f, const QString& tabela, const QStringList& campos)
{
    db::Query q(f, QString("SELECT %1 FROM %2 ORDER BY rowid").arg(campos.join(", "), tabela));
    q.exec();
    QStringList out;
    const bool tem = q.next();
    // Only the first row by rowid is read. With no row, each field still gets an empty text, so
    // the list always has campos.size() entries.
    for (int i = 0; i < campos.size(); ++i) out << (tem ? q.value(i).toString() : QString());
    return out;
}

void gravarLinhaUnica(DataFile f, const QString& tabela, const QStringList& campos, const QStringList& valores)
{
    db::Transaction t(f);
    QStringList sets;
    for (const auto& c : campos) sets << c + " = ?";
    db::Query u(f, QString("UPDATE %1 SET %2 WHERE rowid = (SELECT MIN(rowid) FROM %1)").arg(tabela, sets.join(", ")));
    for (const auto& v : valores) u.bind(v);
    u.exec();
    // On an empty table MIN(rowid) is NULL and matches no row, so the fields are inserted as the
    // table's first row.
    if (u.rowsAffected() < 1) incluirLinha(f, tabela, campos, QVariantList(valores.begin(), valores.end()));
    t.commit();
}

} // namespace orv
