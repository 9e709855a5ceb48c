/*
 * Reads user rights from table func of the users file and holds who is logged in. lerDireito
 * matches the requested name against the fixed list, ignoring case, then queries that column for
 * the user's row. UsuarioLogado keeps the name and code set by entrar until sair clears them.
 */
#include "common/usuarioatual.h"
#include "platform/db/database.h"

namespace orv {

const QStringList& nomesDosDireitos()
{
    static const QStringList names = {"Select",        "Update",      "Delete",      "Insert",         "Create",
                                      "administracao", "Clientes",    "evangelista", "pastores",       "presbiteros",
                                      "diacono",       "cooperador",  "DIZIMO",      "patrimonio",     "aldeva",
                                      "setor",         "congregacao", "dirigentes",  "dirigentesetor", "tesoureiro",
                                      "secretario",    "circulo",     "jovem",       "lancamento",     "seminario",
                                      "cpg",           "crc",         "contas",      "congdel",        "fiscal",
                                      "DIZ",           "obr",         "folha",       "cheques"};
    return names;
}

bool lerDireito(const QString& usuario, const QString& direito)
{
    QString coluna;
    for (const QString& n : nomesDosDireitos())
        if (n.compare(direito, Qt::CaseInsensitive) == 0) coluna = n;
    if (coluna.isEmpty()) throw Error(3265, QString("Item não encontrado nesta coleção. (%1)").arg(direito));
    // The column name comes from the list above, never from the caller's text.
    db::Query q(DataFile::Users, "SELECT \"" + coluna + "\" FROM func WHERE nomefunc = ?");
    // The bound name is upper-cased, so the row is found only when nomefunc holds the name in
    // upper case.
    q.bind(usuario.toUpper()).exec();
    if (!q.next()) throw Error::noCurrentRecord();
    // Any nonzero value in the column grants the right.
    return q.value(0).toInt() != 0;
}

UsuarioLogado& UsuarioLogado::atual()
{
    // One instance for the whole process, created on the first call.
    static UsuarioLogado u;
    return u;
}

void UsuarioLogado::entrar(const QString& nome, const QString& codigo)
{
    m_nome = nome;
    m_codigo = codigo;
}

void UsuarioLogado::sair()
{
    m_nome.clear();
    m_codigo.clear();
}

} // namespace orv
