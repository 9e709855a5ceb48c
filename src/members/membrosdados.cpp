/*
 * Reads what the member screens look up in the main data file: one congregation row by rowid, the
 * stored entry of a small combo list, card counts by prefix, and the paged grid of recent saves
 * with its user filter. igrejaDaLinha and valorDaLista throw the no-current-record error when
 * nothing matches; totaisDeFichas returns an empty list instead.
 */
#include "members/membrosdados.h"
#include "platform/db/database.h"

namespace orv::members {

IgrejaDoMembro igrejaDaLinha(const QVariant& rowid)
{
    db::Query q(DataFile::Main,
                "SELECT COD, congregacao, setor, SETORNOME, cidade, uf FROM congregacao WHERE rowid = ?");
    q.bind(rowid).exec();
    if (!q.next()) throw Error::noCurrentRecord();
    return {q.text("COD"), q.text("congregacao"), q.text("setor"), q.text("SETORNOME"), q.text("cidade"), q.text("uf")};
}

FonteDeLista fonte(Lista l)
{
    switch (l) {
    case Lista::Admitido: return {"admitido", "admitidopor"};
    // For day, month and year the table and its column share a name; only the admitted list
    // differs, with table admitido and column admitidopor.
    case Lista::Dia: return {"dia", "dia"};
    case Lista::Mes: return {"mes", "mes"};
    case Lista::Ano: return {"ano", "ano"};
    }
    // Reached only for a value outside the enum, giving empty table and column names.
    return {};
}

QString valorDaLista(Lista l, const QString& texto)
{
    const FonteDeLista f = fonte(l);
    // Only names from fonte go into the SQL; the typed text is bound. For example, Lista::Mes
    // gives SELECT "mes" FROM "mes" WHERE "mes" = ?, which returns the stored spelling rather than
    // the typed one.
    const QString sql = QString("SELECT \"%1\" FROM \"%2\" WHERE \"%1\" = ?").arg(f.campo, f.tabela);
    const QVariant v = db::scalar(DataFile::Main, sql, {texto});
    if (!v.isValid()) throw Error::noCurrentRecord();
    return v.toString();
}

QStringList totaisDeFichas(const QString& inicio)
{
    db::Query q(DataFile::Main, "SELECT contardeficha FROM totalmembros WHERE contardeficha LIKE ? ESCAPE '\\' "
                                "ORDER BY contardeficha");
    // The escaped prefix plus a trailing % makes this a prefix match, with any % or _ in the text
    // taken literally.
    q.bind(db::likeEscape(inicio) + "%").exec();
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

namespace {
// The stored ISO stamp shown day/month/year, in SQL that every engine of ours speaks.
const QString kDataHora = "CASE WHEN datausuario LIKE '____-__-__T__:__:__%' THEN substr(datausuario, 9, 2) || '/' || "
                          "substr(datausuario, 6, 2) || '/' || substr(datausuario, 1, 4) || ' ' || "
                          "substr(datausuario, 12, 8) END";
} // namespace

ConsultaPaginada* gradeDeSalvamentos(QObject* parent)
{
    // The grid is paged over membros by Sistema. The last column is kDataHora: characters 9–10,
    // 6–7 and 1–4 become day/month/year and 12–19 the time. A stamp not shaped like ISO shows
    // empty, since the CASE has no ELSE.
    return new ConsultaPaginada(DataFile::Main, "membros", "Sistema",
                                {{"FICHA", "Ficha"},
                                 {"IGREJA", "IGREJA"},
                                 {"USUARIO", "usuario"},
                                 {"SETOR", "SETORNOME"},
                                 {"DATA HORA", kDataHora}},
                                parent);
}

void filtrarPorUsuario(ConsultaPaginada* grade, const QString& usuario)
{
    // The escaped text is wrapped in % on both sides, so it matches anywhere in usuario.
    grade->consultar("usuario LIKE ? ESCAPE '\\'", {"%" + db::likeEscape(usuario) + "%"});
}

} // namespace orv::members
