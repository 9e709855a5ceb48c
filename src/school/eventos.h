#pragma once
#include "school/escola.h"
#include <QDate>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <optional>

// The convention's event receipts in the main data file: their lines (itens2) and headers
// (pedido1). Every typed value is bound.
namespace orv::eventos {

// The number the next receipt gets: the largest orcamento plus one (1 on an empty table).
qint64 proximoRecibo();

// The first stored line of the participant of that name (the exact text first, then the first
// equal under the text rules): every field by name in lower case, dates as "dd/mm/yyyy".
std::optional<QMap<QString, QString>> reciboPorNome(const QString& nome);

// A receipt as the save writes it: the participant's named fields (field, text), its lines and
// where its number comes from.
using Campos = QList<QPair<QString, QString>>;
struct LinhaDoRecibo {
    QString produtoid, qtde, descricaoitem, valortotal, preco;
};
// The coupon's header of a receipt (pedido1), stored with its lines.
struct Pedido {
    QString nome, valor;
    QDate data; // none when the desk's date box holds no date
    QString valorpago = ".", condicoes = ".", troco = ".";
};
struct NovoRecibo {
    Campos campos;
    QList<LinhaDoRecibo> linhas;
    QDate data;
    // A receipt found by name keeps its number; otherwise the next free one is taken in the write.
    std::optional<qint64> numeroExistente;
    // With a header, one pedido1 row under the same number, in the same transaction.
    std::optional<Pedido> pedido;
    // The stock its lines take from the main file's products (and give back), stored with them.
    QList<escola::MovimentoDeEstoque> estoque;
    // A receipt the desk holds after a save of unknown outcome (numeroExistente) is stored as the desk shows it:
    // its stored lines removed from the desk since leave it, and its header, when it has one, is rewritten (its
    // total the sum of its stored lines) instead of a second one being added.
    bool retido = false;
    QList<escola::LinhaGuardada> removidas;
};
// Writes one itens2 row per line (and the header, when given) and the stock the lines take in one
// transaction, and returns the receipt's number.
qint64 salvarRecibo(const NovoRecibo& recibo);

} // namespace orv::eventos
