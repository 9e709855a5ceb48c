#include "ministers/convencao.h"
#include "convention/convencaodados.h"
#include "convention/torvesan.h"
#include "platform/db/database.h"

namespace orv::ministers {

std::optional<RegistroConvencao> registroConvencao(const QString& nome)
{
    db::Query q(DataFile::Main, "SELECT rowid, Ficha, nome, torvesan FROM torvesan WHERE nome = ? ORDER BY rowid");
    q.bind(nome).exec();
    std::optional<RegistroConvencao> primeira;
    while (q.next()) {
        RegistroConvencao r{q.value(0), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
        if (r.nome == nome) return r;
        if (!primeira) primeira = r;
    }
    return primeira;
}

QList<QPair<QString, QVariant>> valoresConvencao(const std::function<QString(const QString&)>& caixa,
                                                 bool salarioProprio)
{
    QList<QPair<QString, QVariant>> out;
    for (const convention::Coluna& c : convention::colunas()) {
        if (!(c.escrita & convention::U)) continue;
        const QString coluna = c.coluna;
        if (coluna == "nome" || coluna == "torvesan" || (coluna == "salario" && !salarioProprio)) continue;
        out.push_back({coluna, caixa(coluna == "consagrado" ? QStringLiteral("txtaprovado") : QString(c.caixa))});
    }
    return out;
}

void gravaConvencao(const QVariant& rowid, const QList<QPair<QString, QVariant>>& valores)
{
    convention::confereNumeros(valores);
    convention::gravaRegistro(rowid, valores);
}

} // namespace orv::ministers
