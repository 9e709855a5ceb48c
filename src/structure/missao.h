#pragma once
#include <QDate>
#include <QList>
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
};

// Every entry that has a date, in date order.
QList<LancamentoMissao> lancamentosMissao();
std::optional<LancamentoMissao> lancamentoMissao(const QVariant& rowid);
// An invalid date is refused as an empty field (3315).
void incluirMissao(const LancamentoMissao& l);
// False when the row is gone.
bool alterarMissao(const LancamentoMissao& l);
bool excluirMissao(const QVariant& rowid);

} // namespace orv::structure
