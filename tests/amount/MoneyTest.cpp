/*
 * Checks that amount text is read into Money, a whole count of ten-thousandths of a unit, so
 * 120500.50 becomes 1205005000 and 0.0001 becomes 1. MoneyProblem and ParseMoney must agree: an
 * empty problem wherever parsing succeeds, and otherwise an Error carrying exactly the problem
 * text.
 */
#include "amount/Money.h"
#include "common/Error.h"

#include <gtest/gtest.h>

// Lakh and thousand comma grouping read the same, surrounding blanks are dropped, and up to four
// decimals are kept.
TEST(Money, ParsesPlainDecimalsWithOptionalCommas)
{
    const struct
    {
        const char *text;
        Money value;
    } cases[] = {
        {"0", 0},
        {"120500.50", 1'205'005'000},
        {"1,20,500.50", 1'205'005'000},
        {"120,500.5", 1'205'005'000},
        {"12.3456", 123'456},
        {" 7 ", 70'000},
        {"0.0001", 1},
        {"2000000000", 20'000'000'000'000},
        {"922337203685476.9999", 9'223'372'036'854'769'999},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(MoneyProblem(QString::fromLatin1(c.text)), QString()) << c.text;
        EXPECT_EQ(ParseMoney(QString::fromLatin1(c.text)), c.value) << c.text;
    }
}

TEST(Money, RefusesAnythingElseWithAReason)
{
    for (const char *text : {"", " ", "abc", "12a", "1.23456", "1.", ".5", "-5", "+5", "1e5", ",100", "100,",
                             "1,,000", "1.2,3", "1 000", "922337203685477", "99999999999999999999"}) {
        const QString problem = MoneyProblem(QString::fromLatin1(text));
        EXPECT_FALSE(problem.isEmpty()) << text;
        try {
            ParseMoney(QString::fromLatin1(text));
            ADD_FAILURE() << "read an amount from " << text;
        } catch (const Error &e) {
            EXPECT_EQ(e.Message(), problem) << text;
        }
    }
}
