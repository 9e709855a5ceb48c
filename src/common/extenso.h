#pragma once
#include <QString>

namespace orv {

// An amount of reais in Brazilian Portuguese words, upper case, as receipts, vouchers and cheques
// show and store it:
//
//   Extenso("1.234,56") == "UM MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"
//   Extenso(1)          == "UM REAL "            (a whole amount keeps the blank after REAL/REAIS)
//   Extenso(1000000)    == "UM MILHÃO DE REAIS "
//
// The text form is an amount written the Brazilian way, as the total boxes hold it ("1.234,56",
// "1234,56", "R$ 35,00"). The amount is rounded to centavos. The result is the empty text for
// anything outside 0,01 .. 9.999.999,99 (zero, negatives, 10.000.000 and above) and for a text
// that is not an amount (the empty text included). No state, no file, no message.
QString Extenso(const QString& valor);
QString Extenso(double valor);

} // namespace orv
