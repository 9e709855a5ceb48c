/*
 * Three single-value look-ups on the main data file, each giving no value when nothing matches.
 */
#include "income/dizimosob.h"
#include "platform/db/database.h"

namespace orv::income {

std::optional<QString> codigoDaDescricao(const QString& tabela, const QString& descricao)
{
    db::Query q(DataFile::Main,
                QString("SELECT Descricao, CODTEXTO FROM %1 WHERE Descricao = ? ORDER BY rowid").arg(tabela));
    q.bind(descricao).exec();
    std::optional<QString> primeiro;
    while (q.next()) {
        // A row whose text is exactly equal wins even if it comes later. Otherwise the result is
        // the first row the WHERE let through under the database's own comparison, in rowid order.
        if (q.value(0).toString() == descricao) return q.value(1).toString();
        if (!primeiro) primeiro = q.value(1).toString();
    }
    return primeiro;
}

std::optional<QVariant> cartaoDoAno(const QString& ficha, const QString& ano)
{
    db::Query q(DataFile::Main, "SELECT rowid FROM dizimoob WHERE Ficha = ? AND ano = ? ORDER BY rowid LIMIT 1");
    q.bind(ficha).bind(ano).exec();
    if (!q.next()) return std::nullopt;
    return q.value(0);
}

std::optional<QString> setorContendo(const QString& texto)
{
    db::Query q(DataFile::Main,
                "SELECT codset FROM setor WHERE setor LIKE ? ESCAPE '\\' ORDER BY setor, codset LIMIT 1");
    // The text is escaped and wrapped in % so it matches anywhere in the name.
    q.bind("%" + db::likeEscape(texto) + "%").exec();
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

} // namespace orv::income
