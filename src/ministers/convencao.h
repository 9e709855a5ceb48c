#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// The convention update from the ministers' registers: a minister's convention registration
// takes the data of the card a register shows.
namespace orv::ministers {

struct RegistroConvencao {
    QVariant rowid;
    QString ficha;
    QString nome;
    QString torvesan;
};

// The registration under that name: the row with exactly that text first, else the first one
// equal but for case and accents.
std::optional<RegistroConvencao> registroConvencao(const QString& nome);

// The columns the update writes, each with the value read from the register's box by `caixa` (none
// when the register has no such box). Only what the register has is written: a column whose box it
// lacks, or whose box holds nothing (no letter or digit: "", ".", "__/__/____", "_____-___"), keeps
// what the registration stores. `nome` and `torvesan` keep what the row holds; `consagrado` takes the
// approval date as `aprovado` does; with `salarioProprio` false (the women's register keeps a
// credential number there) `salario` is left alone.
QList<QPair<QString, QVariant>> valoresConvencao(const std::function<std::optional<QString>(const QString&)>& caixa,
                                                 bool salarioProprio);

// Writes them into the registration at that rowid.
void gravaConvencao(const QVariant& rowid, const QList<QPair<QString, QVariant>>& valores);

} // namespace orv::ministers
