#include "fiscal/folhadados.h"
#include "common/linhas.h"
#include "platform/db/database.h"
#include <QStringList>

namespace orv::fiscal {
namespace {

std::optional<QString> campoDe(const QString& tabela, const QString& campo, const QString& valor,
                               const QString& resultado)
{
    const auto r = linhaPorTexto(DataFile::Main, tabela, campo, valor);
    if (!r) return std::nullopt;
    return r->value(resultado).toString();
}

} // namespace

qint64 proximaFolha() { return db::nextNumber(DataFile::Main, "folha", "CODFOLHANUM"); }

qint64 salvarFolha(const CamposFolha& campos)
{
    db::Transaction t(DataFile::Main);
    const qint64 numero = db::nextNumber(DataFile::Main, "folha", "CODFOLHANUM");
    QStringList nomes{"CODFOLHA", "CODFOLHANUM"};
    QVariantList valores{QString::number(numero), numero};
    for (const auto& [campo, valor] : campos) {
        nomes << campo;
        valores << valor;
    }
    db::execute(
        DataFile::Main,
        QString("INSERT INTO folha (%1) VALUES (%2)").arg(nomes.join(", "), QStringList(nomes.size(), "?").join(", ")),
        valores);
    t.commit();
    return numero;
}

std::optional<QSqlRecord> folhaPorCodigo(const QString& codfolha)
{
    db::Query q(DataFile::Main, "SELECT * FROM folha WHERE CODFOLHA = ? ORDER BY rowid LIMIT 1");
    q.bind(codfolha).exec();
    if (!q.next()) return std::nullopt;
    return q.raw().record();
}

std::optional<QSqlRecord> folhaPorNome(const QString& nome)
{
    return linhaPorTexto(DataFile::Main, "folha", "nome", nome);
}

bool alterarFolha(const QString& codfolha, const CamposFolha& campos)
{
    return alterarLinhas(DataFile::Main, "folha", campos, "CODFOLHA", codfolha);
}

std::optional<QString> codigoDaFolha(const QString& descricao)
{
    return campoDe("FOLHAstatus", "Descricao", descricao, "CODTEXTO");
}

std::optional<QString> descricaoDaConta(const QString& codtexto)
{
    return campoDe("PlanoContas", "CODTEXTO", codtexto, "Descricao");
}

std::optional<QString> codigoDaConta(const QString& descricao)
{
    return campoDe("PlanoContas", "Descricao", descricao, "CODTEXTO");
}

std::optional<QString> codigoDaFormaPagamento(const QString& forma)
{
    return campoDe("forma", "FORMA", forma, "formacod");
}

std::optional<QString> fichaDoObreiro(const QString& nome) { return campoDe("obreiros", "nome", nome, "Ficha"); }

QString codigoObreiro(const QString& ficha)
{
    const QString n = ficha.trimmed();
    if (n.isEmpty()) return {};
    return "11" + n.rightJustified(8, '0');
}

Referencia lerReferencia()
{
    db::Query q(DataFile::Main, "SELECT referente2, referente FROM folharef ORDER BY rowid LIMIT 1");
    q.exec();
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

void gravarReferencia(const Referencia& r)
{
    db::Transaction t(DataFile::Main);
    db::Query u(DataFile::Main,
                "UPDATE folharef SET referente2 = ?, referente = ? WHERE rowid = (SELECT MIN(rowid) FROM folharef)");
    u.bind(r.referente2).bind(r.referente).exec();
    if (u.rowsAffected() < 1)
        db::execute(DataFile::Main, "INSERT INTO folharef (referente2, referente) VALUES (?, ?)",
                    {r.referente2, r.referente});
    t.commit();
}

} // namespace orv::fiscal
