#pragma once
#include "platform/ui/pagedquery.h"
#include <QList>
#include <QString>

// What the receipt search, the receipt lookup and the pending-vouchers window read.
namespace orv::income {

// Receipts whose payee name begins with a text, newest number first, read a page at a time as
// the grid scrolls: an empty first column, then number, name, date, purpose and value
// ("###,##0.00"). Failed reads go to the error reporter.
class GradeRecibos : public PagedQuery {
public:
    explicit GradeRecibos(QObject* parent = nullptr);
    // The typed text matches itself: "%", "_" and quotes are no wildcards.
    void listar(const QString& inicioDoNome);
    // From this many names sharing the beginning typed, the receipts are walked newest first.
    static constexpr int kMuitosNomes = 2000;

protected:
    QVariant shown(int column, const QVariant& value) const override;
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
