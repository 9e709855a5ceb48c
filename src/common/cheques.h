#pragma once
#include <QString>
#include <QStringList>
#include <optional>

class QLineEdit;
class QWidget;

// The issued cheques every writer shares: the cheque-number counter (table numcheque), the one
// writer of table CHEQUE, and the cheque text for the cheque printer's share.
namespace orv {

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

// Who writes the row: the cheque panel over a receipt or over a voucher, or the payroll.
enum class FormaCheque { Painel, Vale, Folha };

// Fills the empty boxes with the writer's defaults (number "0", amount "0,00", the rest ".";
// the panel's empty date "00/00/0000", the payroll's date line and date as they stand) and
// returns the cheque as the writer's boxes then show it.
Cheque comPadroes(Cheque c, FormaCheque forma);

// Adds one CHEQUE row for the cheque with its writer's defaults; the number is upper-cased
// into both number columns; the payroll's row is "FOLHA" with no user, a voucher's names its
// document "VALE" and its number ("VALE 1"), as a receipt's is its number. The date is stored as
// a date only when it is one (DD/MM/YYYY); "00/00/0000" and other texts store none. Joins the
// caller's transaction when there is one.
void gravarCheque(const Cheque& cheque, FormaCheque forma);

// The number the counter would give now: the largest stored plus one, 1 on an empty counter.
qint64 chequeSeguinte();
// Takes the next number and stores it in the counter's one row (made when the table has none),
// inside the caller's transaction, so the number and what records it are written together.
qint64 tomarCheque();
// The same in a transaction of its own. Receipts, vouchers and the payroll take their numbers here.
qint64 proximoCheque();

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

// The amount as the cheque form writes it, "(1.234,56)"; the form's parentheses are not a
// sign when read. Empty when the text is not an amount.
QString valorDeCheque(const QString& texto);
// The amount of a text in or out of the cheque form; ok false when it is none.
double lerValorDeCheque(const QString& texto, bool* ok);

// A cheque about to be numbered, printed or recorded: its amount and payee as their boxes read at
// that moment, typed or not.
struct ParaCheque {
    QString valor;
    QString favorecido;
    // Where each is mended: given the focus when refused (none for a stored document).
    QWidget* caixaDoValor = nullptr;
    QWidget* caixaDoFavorecido = nullptr;
    // The amount in the cheque form "(1.234,56)", whose parentheses are no sign.
    bool formaDeCheque = false;
    // The box of the cheque's words, given the words of the amount accepted, so that the words printed or
    // recorded with it are its own whatever the box held before.
    QLineEdit* caixaDoExtenso = nullptr;
};
// The cheque's amount; or, once the user is told why no cheque can be made of it, none: "Este Campo
// só aceita NUMEROS" for a text that is no amount (kept as typed), "Este Campo não aceita valores
// negativos" below zero, "Informe o valor do cheque." for none or zero, "Informe o favorecido do
// cheque." without a payee ("." is none). Every road that numbers, prints or records a cheque asks
// here first, so that none is made blank or for an amount its screen no longer shows.
std::optional<double> conferirCheque(const ParaCheque& c);

// The words of a cheque's amount, in or out of the cheque form ("(1.600,00)" gives "UM MIL SEISCENTOS
// REAIS"), without a sign; empty for a text that is no amount, or zero.
QString extensoDoCheque(const QString& valor);
// Whether a screen's amount is the one stored, as a cheque is written: the same amount without its sign, to
// the centavo ("1600" and "-1.600,00"); the same text when either is no amount.
bool mesmoValorDeCheque(const QString& tela, const QString& gravado);

// The share the cheques go to.
inline const QString kShareCheque = QStringLiteral("recibozeb2");

} // namespace orv
