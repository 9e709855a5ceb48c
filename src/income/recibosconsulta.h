#pragma once
#include "platform/ui/pagedquery.h"
#include <QList>
#include <QString>
#include <QVariant>

// What the receipt search, the receipt lookup and the pending-vouchers window read.
namespace orv::income {

// Receipts whose payee name begins with a text, newest number first: an empty first column, then
// number, name, date, purpose and value ("###,##0.00"). The grid knows from the start how many there
// are and reads only the pages it shows (PagedQuery::Length::Counted), each page's numbers first from
// the index on the folded name and the number; so the end and the middle of a name tens of thousands
// of receipts share are as near as its beginning. Failed reads go to the error reporter and leave the
// rows blank.
class GradeRecibos : public PagedQuery {
public:
    explicit GradeRecibos(QObject* parent = nullptr);
    // The typed text matches itself: "%", "_" and quotes are no wildcards.
    void listar(const QString& inicioDoNome);
    // From this many names sharing the beginning typed, the receipts are walked newest first.
    static constexpr int kMuitosNomes = 2000;
    static constexpr int kPagina = 200;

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
