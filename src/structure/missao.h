#pragma once
#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>

// The missions department's cash book (table missao).
namespace orv::structure {

struct LancamentoMissao {
    QVariant rowid;
    QDate data;
    QString descricao;
    QString documento; // stored in credor
    QString entrada;   // stored in doc
    QString saida;     // stored in valor
    QSqlRecord lido;   // the row as read: a change compares with it
    // A change of an entry whose date names no day, left as shown: the date stays as stored.
    bool dataComoGravada = false;
};

// Every entry that has a date, in date order.
QList<LancamentoMissao> lancamentosMissao();
std::optional<LancamentoMissao> lancamentoMissao(const QVariant& rowid);
// An entry as lancamentoMissao reads it (`lido`).
LancamentoMissao lancamentoLido(const QSqlRecord& lido);
// An invalid date is refused as an empty field (3315). Notes the row's rowid (db::noteSaving), and the row as
// stored, read as lancamentoMissao reads it (kMissaoGravada, db::noteSavedRows).
void incluirMissao(const LancamentoMissao& l);
inline constexpr const char* kMissaoGravada = "missao";
// False when the row is gone. With the entry as the screen read it (`carregado`), an entry another
// workstation changed since is neither overwritten nor deleted (Error::changedElsewhere).
bool alterarMissao(const LancamentoMissao& l, const QSqlRecord& carregado = {});
bool excluirMissao(const QVariant& rowid, const QSqlRecord& carregado = {});

} // namespace orv::structure
