#include "school/escola.h"
#include "platform/db/database.h"
#include <QSqlRecord>

namespace orv::escola {

double numeroInicial(const QString& texto)
{
    const QString t = texto.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    const int inicio = i;
    while (i < t.size() && t[i].isDigit()) ++i;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i].isDigit()) ++i;
    }
    if (i == inicio) return 0;
    bool ok = false;
    const double v = t.left(i).toDouble(&ok);
    return ok ? v : 0;
}

std::optional<Pacote> pacote(DataFile arquivo, const QString& nome)
{
    db::Query q(arquivo, "SELECT produtoID, nome, preco, estoque, custo, descricao FROM produto WHERE nome = ?");
    q.bind(nome).exec();
    if (!q.next()) return std::nullopt;
    return Pacote{q.value(0).toString(),   q.value(1).toString(), q.value(2).toString(),
                  q.value(3).toLongLong(), q.value(4).toString(), q.value(5).toString()};
}

void moverEstoque(DataFile arquivo, const QList<MovimentoDeEstoque>& movimentos)
{
    db::Transaction t(arquivo);
    for (const MovimentoDeEstoque& m : movimentos) {
        if (m.preco) {
            db::execute(arquivo, "UPDATE produto SET estoque = COALESCE(estoque, 0) - ?, preco = ? WHERE nome = ?",
                        {m.retirada, *m.preco, m.nome});
        } else {
            db::execute(arquivo, "UPDATE produto SET estoque = COALESCE(estoque, 0) - ? WHERE nome = ?",
                        {m.retirada, m.nome});
        }
    }
    t.commit();
}

namespace {
std::optional<QString> primeiro(const QString& sql, const QString& valor)
{
    db::Query q(DataFile::School, sql);
    q.bind(valor).exec();
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}
} // namespace

std::optional<QString> codigoDoCargo(const QString& cargo)
{
    return primeiro("SELECT COD FROM registro WHERE registro = ? ORDER BY rowid", cargo);
}

std::optional<QString> numeroDaOpcao(const QString& nome)
{
    return primeiro("SELECT numero FROM opcoes WHERE nome = ? ORDER BY rowid", nome);
}

bool grupoExiste(const QString& nome)
{
    return primeiro("SELECT nome FROM fornecedor WHERE nome = ? ORDER BY rowid", nome).has_value();
}

QStringList totalFichas(const QString& prefixo)
{
    db::Query q(DataFile::School, "SELECT contardeorcamento FROM totalFichas WHERE contardeorcamento LIKE ? ESCAPE "
                                  "'\\' ORDER BY contardeorcamento");
    q.bind(db::likeEscape(prefixo) + "%").exec();
    QStringList l;
    while (q.next()) l << q.value(0).toString();
    return l;
}

std::optional<LinhaDeInscricao> inscricaoPorNome(const QString& nome)
{
    // A name picked from the list prefers the row with exactly that text over one that only
    // matches under the text rules.
    db::Query q(DataFile::School, "SELECT rowid AS linha, * FROM itens1 WHERE cliente = ? ORDER BY orcamentoid");
    q.bind(nome).exec();
    std::optional<QSqlRecord> achada;
    while (q.next()) {
        const bool exata = q.raw().record().value("cliente").toString() == nome;
        if (exata || !achada) achada = q.raw().record();
        if (exata) break;
    }
    if (!achada) return std::nullopt;
    const QSqlRecord r = *achada;
    LinhaDeInscricao l;
    for (int i = 0; i < r.count(); ++i) l.campos.insert(r.fieldName(i).toLower(), r.value(i).toString());
    l.rowid = l.campos.value("linha").toLongLong();
    return l;
}

} // namespace orv::escola
