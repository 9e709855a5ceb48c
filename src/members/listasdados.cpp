/*
 * Member rows of the main data file are read into Grade values for the birthday and history grids.
 * Department codes are looked up here, and photo reads and writes are passed on to the shared
 * photo code for the membros table. Every row read goes through ler, which binds the caller's
 * values instead of splicing them into the SQL.
 */
#include "members/listasdados.h"
#include "common/foto.h"
#include "platform/db/database.h"

namespace orv::members {

namespace {
const QStringList kCamposHistorico = {
    "sistema", "registro", "ficha",  "nome",      "endereco", "cidade",     "uf",          "cep",          "fone",
    "titulo",  "zona",     "secao",  "cic",       "rg",       "grau",       "filiacaomae", "filhos",       "dia",
    "mes",     "ano",      "igreja", "profissao", "endfirma", "consagrado", "obs",         "dataadmissao", "validade"};

const QStringList kCamposAniversario = {
    "sistema",    "registro",    "ficha",       "igreja",     "nome",        "civil",   "endereco",     "n",
    "fone",       "bairro",      "cep",         "cidade",     "uf",          "nascido", "nascidade",    "uf2",
    "filiação",   "filiacaomae", "conjugue",    "datacas",    "filhos",      "maiores", "menores",      "grau",
    "profissao",  "firma",       "endfirma",    "rg",         "cic",         "titulo",  "zona",         "secao",
    "consagrado", "qual",        "ondefoi",     "datacons",   "dia",         "mes",     "ano",          "batismo2",
    "local1",     "local2",      "admitidopor", "em",         "jafoimembro", "obs",     "dataadmissao", "validade",
    "codcong",    "setor",       "setornome",   "cidadecong", "ufcong"};

Grade ler(const QStringList& campos, const QString& condicao, const QString& ordem, const QVariantList& valores)
{
    QStringList cols;
    // Column names are double-quoted so names such as filiação are read as identifiers. rowid
    // comes first, so column i of campos is value i + 1.
    for (const QString& c : campos) cols << "\"" + c + "\"";
    db::Query q(DataFile::Main,
                "SELECT rowid, " + cols.join(", ") + " FROM membros WHERE " + condicao + " ORDER BY " + ordem);
    for (const QVariant& v : valores) q.bind(v);
    q.exec();
    Grade g{campos, {}, {}};
    while (q.next()) {
        QStringList linha;
        for (int i = 0; i < campos.size(); ++i) linha << q.value(i + 1).toString();
        g.linhas << linha;
        g.chaves << q.value(0);
    }
    return g;
}
} // namespace

std::optional<QString> codigoDoDepartamento(const QString& descricao)
{
    const QVariant v = db::scalar(
        DataFile::Main, "SELECT CODTEXTO FROM departamentos WHERE Descricao = ? ORDER BY rowid LIMIT 1", {descricao});
    // A name with no department gives an invalid value and so nullopt. When a name appears more
    // than once, the first row by rowid wins.
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

std::optional<QString> mesDoAniversario(const QString& texto)
{
    const QString t = texto.trimmed();
    // An empty box gives an empty text, which lists everyone, while bad input gives nullopt.
    // Example: " 7 " trims to 7 and gives "07"; "13" and "012" give nullopt, the last for being
    // three characters long.
    if (t.isEmpty()) return QString();
    bool ok = false;
    const int m = t.toInt(&ok);
    if (!ok || m < 1 || m > 12 || t.size() > 2) return std::nullopt;
    return QString("%1").arg(m, 2, 10, QChar('0'));
}

Grade aniversariantes(const QString& mes)
{
    // The key is the birth date month first ("12/25/1970"): only its first two characters
    // are the month.
    if (mes.isEmpty()) return ler(kCamposAniversario, "niver IS NOT NULL", "nascido, rowid", {});
    // The month is matched against the start of niver, so "05" finds keys beginning "05/".
    // likeEscape keeps any % or _ in the text literal.
    return ler(kCamposAniversario, "niver LIKE ? ESCAPE '\\'", "nascido, rowid", {db::likeEscape(mes) + "/%"});
}

Grade historico(const QString& nome, bool porNome)
{
    // The name is matched anywhere inside nome, and rowid orders members with equal names.
    return ler(kCamposHistorico, "nome LIKE ? ESCAPE '\\'", porNome ? "nome, rowid" : "rowid",
               {"%" + db::likeEscape(nome) + "%"});
}

QByteArray fotoDoMembro(const QVariant& rowid) { return fotoDaLinha("membros", rowid); }

void gravarFoto(const QVariant& rowid, const QByteArray& foto, const QByteArray& mostrada)
{
    orv::gravarFoto("membros", rowid, foto, mostrada);
}

} // namespace orv::members
