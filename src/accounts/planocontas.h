#pragma once
#include <QList>
#include <QString>
#include <optional>

// The chart of accounts in the main data file: account groups (contas) and their sub-accounts
// (PlanoContas), as the chart's screens and the account pickers read them.
namespace orv::accounts {

// The code the next group takes: the largest COD plus one, 1 on an empty table (gaps stay).
qint64 proximoGrupo();
// That code as "0000", or the first one after it that no group has taken.
QString grupoLivre();

struct Grupo {
    QString descricao;
    QString tipo;
    QString tipoid;
};
// The group with that code text; empty when there is none.
std::optional<Grupo> grupoPorCodigo(const QString& codtexto);

// One sub-account as the lists show it.
struct Subconta {
    QString codigo;   // the automatic row number
    QString cod;      // COD as stored
    QString codtexto; // "010113"
    QString descricao;
    QString tipo;
    QString tipoid;
    QString codgrupo;
    QString codgrupotexto;
    QString descricaogrupo;
    QString usuario;
    QString datahora;
};

// The sub-accounts whose group code contains the text, highest code first (all of them for
// an empty text).
QList<Subconta> subcontasDoGrupo(const QString& grupo);

// The name of the sub-account that has this code text; empty when the code is free.
std::optional<QString> contaDoCodigo(const QString& codtexto);
// The sub-account that has this code text, as it is stored now.
std::optional<Subconta> subcontaPorCodigo(const QString& codtexto);
// The first sub-account code from `desde` up, as "000000", that no sub-account has.
QString subcontaLivre(qint64 desde);

// How a picker narrows and orders the chart. The text always matches itself: "%", "_" and
// quotes are no patterns; case and accents are ignored.
enum class Filtro {
    CodigoComeca,      // codes beginning with the text, by code
    NomeContem,        // names holding the text, by code
    NomeContemPorNome, // names holding the text, by name
    GrupoContem,       // group names holding the text, by group name
    TipoComeca,        // types beginning with the text, by code
};
QList<Subconta> subcontas(Filtro filtro, const QString& texto);

} // namespace orv::accounts
