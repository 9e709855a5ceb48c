#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QVariant>
#include <QString>

// What the receipt search, the receipt lookup and the pending-vouchers window read.
namespace orv::income {

// Receipts whose payee name begins with a text, newest number first: an empty first column, then
// number, name, date, purpose and value ("###,##0.00"). The grid knows from the start how many there
// are and reads only the pages it shows: a page beside one read follows on from its last (or first)
// receipt, the last page is read from the oldest receipt up, and a page the scroll bar is dropped on
// in the middle is counted from the nearer end; so the end of a name tens of thousands of receipts
// share is as near as its beginning. Failed reads go to the error reporter and leave the rows blank.
class GradeRecibos : public QAbstractTableModel {
public:
    explicit GradeRecibos(QObject* parent = nullptr);
    // The typed text matches itself: "%", "_" and quotes are no wildcards.
    void listar(const QString& inicioDoNome);
    // From this many names sharing the beginning typed, the receipts are walked newest first.
    static constexpr int kMuitosNomes = 2000;
    static constexpr int kPagina = 200;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    using Linha = QVariantList; // number, then the six columns
    const Linha& linha(int row) const;
    QList<Linha> ler(int pagina) const;
    QString m_condicao;     // the receipts listed (SQL from code)
    QString m_percorre;     // the same, walking the receipts in number order (SQLite, many names)
    QVariantList m_valores; // its values
    int m_total = 0;
    mutable QHash<int, QList<Linha>> m_paginas;
};

// The largest receipt number, 1 when there is none.
qint64 ultimoRecibo();

// A payee's total of pending vouchers (one row per name, none without vouchers).
struct ResumoVale {
    QString nome;
    QString soma; // currency form
};
QList<ResumoVale> resumoDosVales(const QString& nome);

// Every voucher of the payee, in the order stored.
struct Vale {
    QString vencimento;
    QString referente;
    QString valor; // currency form
};
QList<Vale> valesDe(const QString& nome);

// "R$ 1.234,56": the currency form the voucher grids show and copy.
QString moeda(double valor);

} // namespace orv::income
