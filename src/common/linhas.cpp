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
        if (r.value(campo).toString() == texto) return r;
        if (!primeira) primeira = r;
    }
    return primeira;
}

bool alterarLinhas(DataFile f, const QString& tabela, const QList<std::pair<QString, QString>>& campos,
                   const QString& campoChave, const QString& chave)
{
    db::Transaction t(f);
    QStringList sets;
    for (const auto& c : campos) sets << c.first + " = ?";
    db::Query q(f, QString("UPDATE %1 SET %2 WHERE %3 = ?").arg(tabela, sets.join(", "), campoChave));
    for (const auto& c : campos) q.bind(c.second);
    q.bind(chave).exec();
    const bool feito = q.rowsAffected() > 0;
    t.commit();
    return feito;
}

} // namespace orv
