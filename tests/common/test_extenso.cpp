/*
 * Checks that Extenso turns an amount into upper-case Portuguese words for reais and centavos. The
 * amount can be Brazilian-formatted text or a double. Both overloads get the same table, so they
 * must agree. Zero, negative amounts, amounts of ten million or more, and text that is not a
 * number all give an empty string.
 */
#include "common/extenso.h"
#include <gtest/gtest.h>

using namespace orv;

namespace {
// One case: the text given to Extenso and the exact words expected. A whole amount ends with a
// space after REAIS; an amount with centavos ends with no trailing space.
struct Caso {
    const char* valor;
    const char* extenso;
};
} // namespace

// Texts as the total boxes hold them; the number form is checked beside each where it has one.
TEST(Extenso, AmountsInWords)
{
    const Caso casos[] = {
        {"1", "UM REAL "},
        {"2", "DOIS REAIS "},
        {"21", "VINTE E UM REAIS "},
        {"100", "CEM REAIS "},
        {"101", "CENTO E UM REAIS "},
        {"110", "CENTO E DEZ REAIS "},
        {"121", "CENTO E VINTE E UM REAIS "},
        {"1000", "UM MIL REAIS "},
        {"1001", "UM MIL UM REAIS "},
        {"1100", "UM MIL CEM REAIS "},
        {"21000", "VINTE E UM MIL REAIS "},
        {"100000", "CEM MIL REAIS "},
        {"1000000", "UM MILHÃO DE REAIS "},
        {"1000001", "UM MILHÃO UM REAIS "},
        {"2000000,50", "DOIS MILHÕES DE REAIS E CINQUENTA CENTAVOS"},
        {"0,01", "UM CENTAVO"},
        {"0,10", "DEZ CENTAVOS"},
        {"1,01", "UM REAL E UM CENTAVO"},
        {"123456,78", "CENTO E VINTE E TRES MIL QUATROCENTOS E CINQUENTA E SEIS REAIS E SETENTA E OITO CENTAVOS"},
        {"9999999,99", "NOVE MILHÕES NOVECENTOS E NOVENTA E NOVE MIL NOVECENTOS E NOVENTA E NOVE REAIS E NOVENTA E "
                       "NOVE CENTAVOS"},
        {"1.234,56", "UM MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"},
        {"150,50", "CENTO E CINQUENTA REAIS E CINQUENTA CENTAVOS"},
        {"R$ 35,00", "TRINTA E CINCO REAIS "},
        {"2.000.000,00", "DOIS MILHÕES DE REAIS "},
        {"0,005", "UM CENTAVO"}, // rounded to centavos
        {"0", ""},
        {"0,00", ""},
        {"-1", ""},
        {"-0,50", ""},
        {"10000000", ""},
        {"10.000.000,00", ""},
        {"", ""},
        {"abc", ""},
        {"1,2,3", ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Extenso(QString::fromUtf8(c.valor)), QString::fromUtf8(c.extenso)) << c.valor;
        bool numero = false;
        // The text becomes a double by dropping the thousands dots and turning the comma into a
        // decimal point, so "1.234,56" gives 1234.56. "R$ 35,00", "abc", "1,2,3" and "" fail to
        // parse, so only the text overload is checked for them.
        const double v = QString::fromUtf8(c.valor).remove('.').replace(',', '.').toDouble(&numero);
        if (numero) EXPECT_EQ(Extenso(v), QString::fromUtf8(c.extenso)) << "número " << c.valor;
    }
}

TEST(Extenso, TextAndNumberAgree)
{
    EXPECT_EQ(Extenso(1234.56), Extenso(QStringLiteral("1.234,56")));
    EXPECT_EQ(Extenso(1234.56), Extenso(QStringLiteral("1234,56")));
    EXPECT_EQ(Extenso(9999999.99), Extenso(QStringLiteral("9.999.999,99")));
    // Rounded to centavos, 9999999.995 reaches 10000000,00, which is past the top of the range.
    // Like "10000000" in the table, it gives no words.
    EXPECT_EQ(Extenso(9999999.995), QString());
}
