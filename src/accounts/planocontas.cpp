/*
 * Reads the chart of accounts from the main data file: group rows from contas and sub-account rows
 * from PlanoContas. Every sub-account list goes through one query helper that takes a column, an
 * ORDER BY text and an already-escaped LIKE pattern. Free-code searches count upward from a start
 * and probe each zero-padded code until no row has it.
 */
#include "accounts/planocontas.h"
#include "platform/db/database.h"
#include <QSqlRecord>
#include <algorithm>

namespace orv::accounts {
namespace {

QList<Subconta> ler(const QString& condicao, const QString& ordem, const QString& padrao)
{
    // A row whose field is empty (NULL) still matches "everything".
    db::Query q(DataFile::Main,
                QString("SELECT rowid, * FROM PlanoContas WHERE COALESCE(%1, '') LIKE ? ESCAPE '\\' ORDER BY %2")
                    .arg(condicao, ordem));
    q.bind(padrao).exec();
    QList<Subconta> out;
    while (q.next()) {
        const auto t = [&q](const char* campo) { return q.text(QString::fromUtf8(campo)); };
        // Field names are given in the Subconta member order, so this list must follow any change
        // to that struct.
        out.append({t("Código"), t("COD"), t("CODTEXTO"), t("Descricao"), t("tipo"), t("TIPOID"), t("CODgrupo"),
                    t("codgrupotexto"), t("DescricaoGRUPO"), t("usuario"), t("datahora")});
    }
    return out;
}

} // namespace

qint64 proximoGrupo() { return db::nextNumber(DataFile::Main, "contas", "COD"); }

std::optional<Grupo> grupoPorCodigo(const QString& codtexto)
{
    db::Query q(DataFile::Main, "SELECT Descricao, tipo, TIPOID FROM contas WHERE CODTEXTO = ? ORDER BY rowid");
    q.bind(codtexto).exec();
    if (!q.next()) return std::nullopt;
    return Grupo{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

QList<Subconta> subcontasDoGrupo(const QString& grupo)
{
    // With an empty group, the pattern is "%%", which matches every row, NULL groups included
    // because of COALESCE.
    return ler("codgrupotexto", "COD DESC, rowid", "%" + db::likeEscape(grupo) + "%");
}

namespace {

// The name of the row of the table (contas or PlanoContas) that has this code text.
std::optional<QString> nomeDoCodigo(const char* tabela, const QString& codtexto)
{
    db::Query q(DataFile::Main, QString("SELECT Descricao FROM %1 WHERE CODTEXTO = ? ORDER BY rowid").arg(tabela));
    q.bind(codtexto).exec();
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

// The first code from `desde` up, with `digitos` digits, that no row of the table has.
QString codigoLivre(const char* tabela, qint64 desde, int digitos)
{
    // Starts at 1 at least; the probe costs one query per taken code. Example: desde 3, digitos 6,
    // with 000003 taken and 000004 free, it returns "000004".
    for (qint64 n = std::max<qint64>(desde, 1);; ++n) {
        // rightJustified does not cut longer numbers: 12345 with 4 digits stays "12345".
        const QString codigo = QString::number(n).rightJustified(digitos, QLatin1Char('0'));
        if (!nomeDoCodigo(tabela, codigo)) return codigo;
    }
}

} // namespace

std::optional<QString> contaDoCodigo(const QString& codtexto) { return nomeDoCodigo("PlanoContas", codtexto); }

std::optional<Subconta> subcontaPorCodigo(const QString& codtexto)
{
    // LIKE may also match codes that differ only in case, so an exactly equal code is preferred,
    // else the first match by rowid.
    const QList<Subconta> s = ler("CODTEXTO", "rowid", db::likeEscape(codtexto));
    for (const Subconta& c : s)
        if (c.codtexto == codtexto) return c;
    return s.isEmpty() ? std::nullopt : std::optional<Subconta>(s.first());
}

QString subcontaLivre(qint64 desde) { return codigoLivre("PlanoContas", desde, 6); }

QString grupoLivre() { return codigoLivre("contas", proximoGrupo(), 4); }

QList<Subconta> subcontas(Filtro filtro, const QString& texto)
{
    const QString t = db::likeEscape(texto);
    switch (filtro) {
    case Filtro::CodigoComeca: return ler("CODTEXTO", "CODTEXTO, rowid", t + "%");
    case Filtro::NomeContem: return ler("Descricao", "CODTEXTO, rowid", "%" + t + "%");
    // An empty name or group comes first on both engines.
    case Filtro::NomeContemPorNome: return ler("Descricao", "Descricao IS NOT NULL, Descricao, rowid", "%" + t + "%");
    case Filtro::GrupoContem:
        return ler("DescricaoGRUPO", "DescricaoGRUPO IS NOT NULL, DescricaoGRUPO, rowid", "%" + t + "%");
    case Filtro::TipoComeca: return ler("tipo", "CODTEXTO, rowid", t + "%");
    }
    return {};
}

} // namespace orv::accounts
