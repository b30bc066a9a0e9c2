/*
 * Checks how amounts become printed figures: the Indian grouping pattern chosen for an amount's
 * size, the text FormatAmount makes from it, rounding, dropped trailing zeros, negative and
 * extreme values, and the caller's decimal separator.
 */
#include "amount/AmountFigures.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Amounts are written as text and read by ParseMoney, so each case reads as it would be typed.
Money Rupees(const char *text)
{
    return ParseMoney(QString::fromLatin1(text));
}

// The pattern is built from the same value it formats, because AmountFigureFormat depends on the
// amount's size and, with noTrailingZeros, on whether it has a fraction.
QString Figures(const char *amount, bool noTrailingZeros = false, QChar separator = QLatin1Char('.'))
{
    const Money value = Rupees(amount);
    return FormatAmount(AmountFigureFormat(noTrailingZeros, value), value, separator);
}

} // namespace

// The cases sit on the boundaries. Up to three digits there is no separator, then one more appears
// for every two further digits: 1000 takes one, 100000 two, 10000000 three, 1000000000 four.
// 999.995 rounds to 1000.00 and so already takes one.
TEST(AmountFigures, PatternGrowsByOneGroupEveryTwoDigits)
{
    const struct
    {
        const char *amount;
        const char *pattern;
    } cases[] = {
        {"0", "##0.00"},
        {"999.50", "##0.00"},
        {"1000", "##','##0.00"},
        {"999.995", "##','##0.00"}, // measured after rounding to the shown decimals
        {"99999.99", "##','##0.00"},
        {"100000", "##','##','##0.00"},
        {"9999999", "##','##','##0.00"},
        {"10000000", "##','##','##','##0.00"},
        {"999999999", "##','##','##','##0.00"},
        {"2000000000", "##','##','##','##','##0.00"},
        {"12345678901", "##','##','##','##','##0.00"},
        {"123456789012", "##','##','##','##','##','##0.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IndianGroupingFormat(2, Rupees(c.amount)), QString::fromLatin1(c.pattern)) << c.amount;
    // With no decimals the pattern still ends with the decimal point.
    EXPECT_EQ(IndianGroupingFormat(0, Rupees("1500")), QStringLiteral("##','##0."));
    // A negative amount is measured by its size.
    EXPECT_EQ(IndianGroupingFormat(2, -Rupees("123456")), QStringLiteral("##','##','##0.00"));
}

// The last group has three digits and every group before it two, as in 1,23,45,678. The cases past
// 2147483647 show the grouping holds beyond 32-bit values.
TEST(AmountFigures, IndianGroupingOfPrintedFigures)
{
    const struct
    {
        const char *amount;
        const char *figures;
    } cases[] = {
        {"0", "0.00"},
        {"0.5", "0.50"},
        {"7", "7.00"},
        {"999.50", "999.50"},
        {"1000", "1,000.00"},
        {"1234", "1,234.00"},
        {"12345", "12,345.00"},
        {"123456", "1,23,456.00"},
        {"1234567", "12,34,567.00"},
        {"12345678", "1,23,45,678.00"},
        {"120500.50", "1,20,500.50"},
        {"2000000000", "2,00,00,00,000.00"},
        {"2147483648", "2,14,74,83,648.00"},
        {"123456789012345", "12,34,56,78,90,12,345.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Figures(c.amount), QString::fromLatin1(c.figures)) << c.amount;
}

TEST(AmountFigures, TrailingZerosOnlyDroppedForWholeAmounts)
{
    EXPECT_EQ(Figures("1500", true), QStringLiteral("1,500"));
    EXPECT_EQ(Figures("1500.25", true), QStringLiteral("1,500.25"));
    EXPECT_EQ(Figures("1500", false), QStringLiteral("1,500.00"));
    // A fraction hidden below the paise still counts as a fraction.
    EXPECT_EQ(Figures("1500.0001", true), QStringLiteral("1,500.00"));
    EXPECT_EQ(Figures("0", true), QStringLiteral("0"));
    EXPECT_EQ(Figures("2000000000", true), QStringLiteral("2,00,00,00,000"));
}

// Each case is checked negated too. The minus goes before the rounded figures, except where the
// amount rounds to 0.00, which prints unsigned. 2.675 giving 2.68 shows rounding works on the
// exact decimal value.
TEST(AmountFigures, RoundsHalfAwayFromZeroToTheShownDecimals)
{
    const struct
    {
        const char *amount;
        const char *figures;
    } cases[] = {
        {"0.004", "0.00"}, {"0.005", "0.01"},       {"0.0049", "0.00"},
        {"2.675", "2.68"}, {"999.995", "1,000.00"}, {"99999.9999", "1,00,000.00"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Figures(c.amount), QString::fromLatin1(c.figures)) << c.amount;
        const Money negative = -Rupees(c.amount);
        const QString expected = QString::fromLatin1(c.figures) == QLatin1String("0.00")
                                     ? QStringLiteral("0.00")
                                     : QLatin1Char('-') + QString::fromLatin1(c.figures);
        EXPECT_EQ(FormatAmount(AmountFigureFormat(false, negative), negative, QLatin1Char('.')), expected)
            << "-" << c.amount;
    }
}

TEST(AmountFigures, NegativeAmountsAndTheLimitsOfTheValue)
{
    EXPECT_EQ(
        FormatAmount(AmountFigureFormat(false, -Rupees("123456.78")), -Rupees("123456.78"), QLatin1Char('.')),
        QStringLiteral("-1,23,456.78"));
    // Money holds four decimals, so its largest value is 922337203685477.5807. That rounds to .58,
    // and the least value prints the same figures with a minus.
    const Money most = std::numeric_limits<Money>::max();
    EXPECT_EQ(FormatAmount(AmountFigureFormat(false, most), most, QLatin1Char('.')),
              QStringLiteral("92,23,37,20,36,85,477.58"));
    const Money least = std::numeric_limits<Money>::min();
    EXPECT_EQ(FormatAmount(AmountFigureFormat(false, least), least, QLatin1Char('.')),
              QStringLiteral("-92,23,37,20,36,85,477.58"));
}

// Only the decimal point follows the argument and group separators stay commas, so 123456.75 with
// ',' reads 1,23,456,75.
TEST(AmountFigures, DecimalSeparatorIsTheCallersGroupingStaysComma)
{
    EXPECT_EQ(Figures("123456.75", false, QLatin1Char(',')), QStringLiteral("1,23,456,75"));
    EXPECT_EQ(Figures("1500", true, QLatin1Char(',')), QStringLiteral("1,500"));
}
