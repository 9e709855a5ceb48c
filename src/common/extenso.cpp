/*
 * Writes an amount of reais as upper-case Brazilian Portuguese words. The amount is rounded to
 * whole centavos and split into millions, thousands, units and centavos; grupo words each
 * three-digit group from three fixed word lists.
 */
#include "common/extenso.h"
#include "platform/os/ptbr.h"
#include <QStringList>
#include <cmath>

namespace orv {
namespace {

const QStringList kUnidades = {"",          "um ",     "dois ",      "tres ",      "quatro ",  "cinco ",   "seis ",
                               "sete ",     "oito ",   "nove ",      "dez ",       "onze ",    "doze ",    "treze ",
                               "quatorze ", "quinze ", "dezesseis ", "dezessete ", "dezoito ", "dezenove "};
const QStringList kDezenas = {"",           "dez ",      "vinte ",   "trinta ",  "quarenta ",
                              "cinquenta ", "sessenta ", "setenta ", "oitenta ", "noventa "};
const QStringList kCentenas = {"",
                               "cento ",
                               "duzentos ",
                               "trezentos ",
                               "quatrocentos ",
                               "quinhentos ",
                               "seiscentos ",
                               "setecentos ",
                               "oitocentos ",
                               "novecentos "};

// One group of three digits (0-999) in words; 0 gives the empty text.
QString grupo(int v)
{
    const int c = v / 100;
    const int du = v % 100;
    QString s;
    if (c > 0) {
        // Exact hundreds stand alone: 100 gives "cem ", 200 gives "duzentos "; any other hundred
        // takes "e " before its tens.
        if (du == 0) return c == 1 ? QStringLiteral("cem ") : kCentenas[c];
        s += kCentenas[c] + "e ";
    }
    // Up to nineteen comes whole from the units list: 115 gives "cento e quinze ".
    if (du < 20) return s + kUnidades[du];
    s += kDezenas[du / 10];
    // 45 gives "quarenta e cinco "; 40 stops at "quarenta ".
    if (du % 10 != 0) s += "e " + kUnidades[du % 10];
    return s;
}

QString porExtenso(qint64 centavos)
{
    // 999999999 centavos is 9.999.999,99, the largest amount the words cover; zero and negatives
    // give empty.
    if (centavos <= 0 || centavos > 999999999) return {};
    const qint64 reais = centavos / 100;
    const int k = int(centavos % 100);
    // 1234567 reais splits into milhoes 1, milhares 234 and unidades 567.
    const int milhoes = int(reais / 1000000);
    const int milhares = int(reais / 1000 % 1000);
    const int unidades = int(reais % 1000);
    QString s;
    if (reais == 0) {
        // Below one real only the centavos are written: 5 gives "CINCO CENTAVOS".
        s = grupo(k) + (k == 1 ? "centavo" : "centavos");
    } else {
        if (milhoes != 0) s += grupo(milhoes) + (milhoes > 1 ? "milhões " : "milhão ");
        if (milhares != 0 || unidades != 0) {
            if (milhares != 0) s += grupo(milhares) + "mil ";
        } else {
            // Whole millions take "de": 1000000 gives "UM MILHÃO DE REAIS ".
            s += "de ";
        }
        // A zero units group adds nothing, so 2000 gives "DOIS MIL REAIS "; only exactly one real
        // is singular.
        s += grupo(unidades) + (reais == 1 ? "real " : "reais ");
        if (k != 0) s += "E " + grupo(k) + (k == 1 ? "centavo" : "centavos");
    }
    return s.toUpper();
}

} // namespace

QString Extenso(double valor)
{
    if (!std::isfinite(valor) || valor <= 0 || valor > 9999999.99) return {};
    // Rounded to centavos before the words: 1234.56 becomes 123456.
    return porExtenso(std::llround(valor * 100));
}

QString Extenso(const QString& valor)
{
    bool ok = false;
    const double v = ptbr::parseAmount(valor, &ok);
    return ok ? Extenso(v) : QString();
}

} // namespace orv
