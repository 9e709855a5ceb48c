/*
 * Checks the Brazilian-format helpers against tables of inputs and expected results. It covers
 * amounts written with a dot between thousands and a comma before two decimals, and amounts read
 * back from typed or displayed text. It also covers dd/mm/yyyy dates with a two-digit-year window,
 * and stored dates read from the text forms older rows hold. Each table runs through one loop that
 * streams the input, so a failure names its row.
 */
#include "platform/os/ptbr.h"
#include <gtest/gtest.h>

using namespace orv::ptbr;

// The cases fix rounding at two decimals: 0.005 becomes 0,01, while -0.001 rounds to zero and is
// written with no minus sign.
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

// A failed read must return 0 with ok false, so no partial value leaks out. The cases expect
// "12.5" to read as twelve and a half but "1.234" as one thousand two hundred thirty-four, so a
// single dot is not always a thousands separator.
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
        // Starting false means a call that never sets ok fails every row that expects true.
        bool ok = false;
        EXPECT_DOUBLE_EQ(parseAmount(QString::fromUtf8(c.text), &ok), c.v) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

// Two-digit years 00 to 29 land in the 2000s and 30 upward in the 1900s, as the 29 and 30 cases
// pin down. 31/02 is rejected rather than rolled into March.
TEST(PtBr, ParsesDatesWithTheTwoDigitYearWindow)
{
    EXPECT_EQ(parseDate("05/03/2008"), QDate(2008, 3, 5));
    EXPECT_EQ(parseDate("5/3/08"), QDate(2008, 3, 5));
    EXPECT_EQ(parseDate("01/01/29"), QDate(2029, 1, 1));
    EXPECT_EQ(parseDate("01/01/30"), QDate(1930, 1, 1));
    EXPECT_FALSE(parseDate("31/02/2020").isValid());
    EXPECT_FALSE(parseDate(kEmptyDate).isValid());
    EXPECT_EQ(formatDate(QDate(2024, 2, 9)), "09/02/2024");
    // orDot turns empty text into a dot and returns any other text unchanged.
    EXPECT_EQ(orDot(""), ".");
    EXPECT_EQ(orDot("x"), "x");
}

// Every form older data keep a date in reads as the day it names, as no date, or as no day at all; eight digits are
// year first only when they make a year from 1000 to 2999 and a day of it.
TEST(PtBr, ReadsAStoredDateInEveryFormOlderDataKeep)
{
    using K = StoredDate::Kind;
    const struct {
        const char* text;
        K kind;
        QDate date;
    } cases[] = {
        {"04/03/2001", K::Day, {2001, 3, 4}},
        {"4/3/2001", K::Day, {2001, 3, 4}},
        {"04.03.2001", K::Day, {2001, 3, 4}},
        {"04/03/01", K::Day, {2001, 3, 4}},
        {"04/03/30", K::Day, {1930, 3, 4}},
        {"2001-03-04", K::Day, {2001, 3, 4}},
        {"2001/03/04", K::Day, {2001, 3, 4}},
        {"1970/5/10", K::Day, {1970, 5, 10}},
        {"20010304", K::Day, {2001, 3, 4}},
        {"10051970", K::Day, {1970, 5, 10}},
        {"20122026", K::Day, {2026, 12, 20}},
        {"10000101", K::Day, {1000, 1, 1}},
        {"2001-03-04 00:00:00", K::Day, {2001, 3, 4}},
        {"2001-03-04T10:30:00.000", K::Day, {2001, 3, 4}},
        {"2001-03-04 00:00:00+00", K::Day, {2001, 3, 4}},
        {"04/03/2001 10:30", K::Day, {2001, 3, 4}},
        {" 04/03/2001 ", K::Day, {2001, 3, 4}},
        {"", K::None, {}},
        {"   ", K::None, {}},
        {"__/__/____", K::None, {}},
        {"  /  /    ", K::None, {}},
        {"0", K::None, {}},
        {".", K::None, {}},
        {"31/02/2001", K::Unreadable, {}},
        {"2001-02-30", K::Unreadable, {}},
        {"12/05/19__", K::Unreadable, {}},
        {"00/00/0000", K::Unreadable, {}},
        {"99999999", K::Unreadable, {}},
        {"040301", K::Unreadable, {}},
        {"04/03/2001 (aprox.)", K::Unreadable, {}},
        {"MARCO DE 2001", K::Unreadable, {}},
    };
    // Beside the kind, each row checks that storedDate gives the same date, so storedDate yields
    // an invalid date for None and Unreadable alike.
    for (const auto& c : cases) {
        const StoredDate d = readStoredDate(QString::fromUtf8(c.text));
        EXPECT_EQ(d.kind, c.kind) << c.text;
        EXPECT_EQ(d.date, c.date) << c.text;
        EXPECT_EQ(storedDate(QString::fromUtf8(c.text)), c.date) << c.text;
    }
    // A date column's text in any of those forms.
    EXPECT_EQ(fromIso("20/12/2026"), QDate(2026, 12, 20));
    EXPECT_EQ(fromIso("2026-12-20"), QDate(2026, 12, 20));
    // Empty text gives an invalid date, as readStoredDate's None does.
    EXPECT_FALSE(fromIso("").isValid());
}
