/*
 * Serves the ministers' history screen. It builds a paged grid query over the `obreiros` table
 * with fixed headings and quoted columns. It provides three ways to set the query's filter and
 * order, plus photo reading and storing for a row. Each listing function sets the order before it
 * queries, so an earlier sort never carries over.
 */
#include "ministers/historico.h"
#include "common/foto.h"
#include "common/trataerro.h"
#include "platform/db/database.h"
#include "platform/ui/pagedquery.h"

namespace orv::ministers {

namespace {
// Grid headings, and the columns as declared in the table.
const char* const kColunas[][2] = {
    {"sistema", "Sistema"},
    {"registro", "registro"},
    {"ficha", "Ficha"},
    {"nome", "nome"},
    {"endereco", "endereco"},
    {"cidade", "cidade"},
    {"uf", "uf"},
    {"cep", "cep"},
    {"fone", "fone"},
    {"titulo", "titulo"},
    {"zona", "zona"},
    {"secao", "secao"},
    {"cic", "cic"},
    {"rg", "rg"},
    {"profissional", "profissional"},
    {"grau", "grau"},
    {"nascimento", "nascimento"},
    {"cidadenascimento", "cidadenascimento"},
    {"ufnascimento", "ufnascimento"},
    {"filiacao", "filiacao"},
    {"filiacaomae", "filiacaomae"},
    {"estadocivil", "estadocivil"},
    {"datacivil", "datacivil"},
    {"filhos", "filhos"},
    {"poder", "poder"},
    {"dataconversao", "dataconversao"},
    {"onde", "onde"},
    {"es", "es"},
    {"dia", "dia"},
    {"mes", "mes"},
    {"ano", "ano"},
    {"igreja", "IGREJA"},
    {"profissao", "profissao"},
    {"nomefirma", "nomefirma"},
    {"endfirma", "endfirma"},
    {"salario", "salario"},
    {"consagrado", "consagrado"},
    {"funcao", "Funcao"},
    {"indicado", "indicado"},
    {"apresentado", "apresentado"},
    {"obs", "obs"},
    {"aprovado", "aprovado"},
    {"dataadmissao", "dataadmissao"},
    {"validade", "validade"},
    {"rumel", "rumel"},
    {"torvesan", "torvesan"},
};
// The number of rows the query reads per page.
constexpr int kPagina = 256;
} // namespace

PagedQuery* consultaHistorico(QObject* parent)
{
    QList<PagedQuery::Column> colunas;
    // Each column name is double-quoted as an SQL identifier, so the mixed-case names, such as
    // "IGREJA" and "Funcao", are used exactly as declared.
    for (const auto& c : kColunas) colunas.append({QString::fromLatin1(c[0]), '"' + QString::fromLatin1(c[1]) + '"'});
    auto* q = new PagedQuery(DataFile::Main, "obreiros", "rowid", colunas, kPagina, parent);
    // Query errors go to the common error reporter instead of being thrown into the grid.
    q->setOnError([](const Error& e) { TrataErro(e); });
    return q;
}

void listarTodos(PagedQuery& q)
{
    // An empty order column removes any earlier sort.
    q.setOrder(QString(), false);
    // An always-true filter with no parameters.
    q.query("1 = 1", {});
}

void pesquisarNome(PagedQuery& q, const QString& texto)
{
    q.setOrder(QString(), false);
    // db::likeEscape prepares the typed text for the backslash ESCAPE the clause declares. The %
    // on each side makes it a contains-match, so "ana" matches "Mariana".
    q.query("nome LIKE ? ESCAPE '\\'", {"%" + db::likeEscape(texto) + "%"});
}

void listarPorNome(PagedQuery& q)
{
    q.setOrder("nome", false);
    // Rows with NULL or empty names are left out.
    q.query("nome IS NOT NULL AND nome <> ''", {});
}

QByteArray fotoDoObreiro(const QVariant& rowid) { return fotoDaLinha("obreiros", rowid); }

void gravarFotoDoObreiro(const QVariant& rowid, const QByteArray& foto, const QByteArray& mostrada)
{
    gravarFoto("obreiros", rowid, foto, mostrada);
}

} // namespace orv::ministers
