#include "platform/os/ptbr.h"
#include <gtest/gtest.h>

using namespace orv::ptbr;

TEST(PtBr, FormatsAmounts)
{
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {0, "0,00"},     {1234.5, "1.234,50"}, {1234567.891, "1.234.567,89"}, {-12.3, "-12,30"}, {0.005, "0,01"},
        {999, "999,00"}, {-0.001, "0,00"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatAmount(c.v), QString::fromUtf8(c.text)) << c.v;
}

TEST(PtBr, ParsesAmounts)
{
    const struct {
        const char* text;
        double v;
        bool ok;
    } cases[] = {
        {"1.234,56", 1234.56, true},
        {"1234,56", 1234.56, true},
        {"R$ 10", 10, true},
        {"1.234", 1234, true},
        {"12.5", 12.5, true},
        {"-3,5", -3.5, true},
        {"", 0, false},
        {"abc", 0, false},
        {"1,2,3", 0, false},
        {"10,", 10, true},
        // The display form of a negative amount.
        {"(150,00)", -150, true},
        {"(1.234,56)", -1234.56, true},
        {"()", 0, false},
        {"(abc)", 0, false},
    };
    for (const auto& c : cases) {
        bool ok = false;
        EXPECT_DOUBLE_EQ(parseAmount(QString::fromUtf8(c.text), &ok), c.v) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(PtBr, ParsesDatesWithTheTwoDigitYearWindow)
{
    EXPECT_EQ(parseDate("05/03/2008"), QDate(2008, 3, 5));
    EXPECT_EQ(parseDate("5/3/08"), QDate(2008, 3, 5));
    EXPECT_EQ(parseDate("01/01/29"), QDate(2029, 1, 1));
    EXPECT_EQ(parseDate("01/01/30"), QDate(1930, 1, 1));
    EXPECT_FALSE(parseDate("31/02/2020").isValid());
    EXPECT_FALSE(parseDate(kEmptyDate).isValid());
    EXPECT_EQ(formatDate(QDate(2024, 2, 9)), "09/02/2024");
    EXPECT_EQ(orDot(""), ".");
    EXPECT_EQ(orDot("x"), "x");
}
