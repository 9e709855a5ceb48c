#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include "platform/ui/pagedquery.h"

// The issued cheques (table CHEQUE) and the cheque text for the cheque printer's share.
namespace orv::income {

// The boxes of a cheque as a writer shows them. Empty boxes take the defaults of the writer's
// form when the row is written (see gravarCheque).
struct Cheque {
    QString numero;      // cheque number
    QString vencimento;  // date as typed ("DD/MM/YYYY")
    QString valor;       // amount as shown ("(1.234,56)" on the panel)
    QString extenso;     // amount in words
    QString nominal;     // payee
    QString texto1;      // filler after the words
    QString cidade;      // city
    QString dataExtenso; // date line
    QString recibo;      // receipt number, "FOLHA" for the payroll
    QString usuario;     // login name; empty for the payroll
};

// Who writes the row: the cheque panel or the payroll.
enum class FormaCheque { Painel, Folha };

// Fills the empty boxes with the writer's defaults (number "0", amount "0,00", the rest ".";
// the panel's empty date "00/00/0000", the payroll's date line and date as they stand) and
// returns the cheque as the writer's boxes then show it.
Cheque comPadroes(Cheque c, FormaCheque forma);

// Adds one CHEQUE row for the cheque with its writer's defaults; the number is upper-cased
// into both number columns; the payroll's row is "FOLHA" with no user. The date is stored as
// a date only when it is one (DD/MM/YYYY); "00/00/0000" and other texts store none.
void gravarCheque(const Cheque& cheque, FormaCheque forma);

// The period last typed in the issued-cheques list, as typed.
struct PeriodoCheques {
    QString inicial;
    QString final_;
};
PeriodoCheques periodoCheques();
void gravarPeriodoCheques(const PeriodoCheques& p);

// The cheque text laid out for the cheque printer's share: blank lines, the amount at the next
// 14-column print zone after its blanks, the words, filler, payee, city and date, the two
// bytes 02 02 and the closing blank lines. The two layouts differ only in their table.
struct LayoutCheque {
    bool linhaInicial; // a line of 40 blanks before the amount
    int linhasFinais;  // lines of 40 blanks after the 02 02 line
};
inline constexpr LayoutCheque kChequeDoRecibo{true, 8};
inline constexpr LayoutCheque kChequeDaFolha{false, 9};
QStringList linhasDoCheque(const Cheque& c, const LayoutCheque& layout);
// Writes the cheque to the share (Windows-1252, CR LF); a share that cannot be written is an
// orv::Error.
void imprimirCheque(const QString& share, const Cheque& c, const LayoutCheque& layout);

// The issued cheques as their list shows them, highest cheque number first, read a page at a
// time as the grid scrolls; dates shown DD/MM/YYYY.
class GradeCheques : public PagedQuery {
public:
    explicit GradeCheques(QObject* parent = nullptr);
    void listar();

protected:
    QVariant shown(int column, const QVariant& value) const override;
};

// The share the cheques go to.
inline const QString kShareCheque = QStringLiteral("recibozeb2");

} // namespace orv::income
