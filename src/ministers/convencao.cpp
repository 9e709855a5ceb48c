#include "ministers/convencao.h"
#include "convention/convencaodados.h"
#include "convention/torvesan.h"
#include "platform/db/database.h"
#include <algorithm>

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

namespace {
// A box holding nothing: empty, the stored "." or an empty mask.
bool semNada(const QString& texto)
{
    return std::none_of(texto.begin(), texto.end(), [](QChar c) { return c.isLetterOrNumber(); });
}
} // namespace

QList<QPair<QString, QVariant>> valoresConvencao(const std::function<std::optional<QString>(const QString&)>& caixa,
                                                 bool salarioProprio)
{
    QList<QPair<QString, QVariant>> out;
    for (const convention::Coluna& c : convention::colunas()) {
        if (!(c.escrita & convention::U)) continue;
        const QString coluna = c.coluna;
        if (coluna == "nome" || coluna == "torvesan" || (coluna == "salario" && !salarioProprio)) continue;
        // The registration's own data stays where the minister's card has none to give.
        const auto texto = caixa(coluna == "consagrado" ? QStringLiteral("txtaprovado") : QString(c.caixa));
        if (!texto || semNada(*texto)) continue;
        out.push_back({coluna, *texto});
    }
    return out;
}

void gravaConvencao(const QVariant& rowid, const QList<QPair<QString, QVariant>>& valores)
{
    // A card with nothing to give leaves the registration as it is.
    if (valores.isEmpty()) return;
    convention::confereNumeros(valores);
    convention::gravaRegistro(rowid, valores);
}

} // namespace orv::ministers
