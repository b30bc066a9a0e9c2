/*
 * Checks AmountInWords, which turns an amount into cheque wording for a wording code and a set of
 * options. The cases cover lakh and crore grouping, where the UK and US styles put And, dropped
 * extra decimals, zero and negative amounts, prefix, suffix and capitals, each code's currency
 * phrases, Malay words and the place of the unit name. The last test calls AmountWording's
 * grouping routines directly.
 */
#include "amount/AmountInWords.h"
#include "options/VTOptions.h"

#include <gtest/gtest.h>

namespace {

Money Rupees(const char *text)
{
    return ParseMoney(QString::fromLatin1(text));
}

// Options that set only what the wording reads: uk keeps And inside hundreds, caps upper-cases the
// whole text, and prefix and suffix are taken as UTF-8.
TVTOptions Style(bool uk, bool caps = false, const char *prefix = "", const char *suffix = "")
{
    TVTOptions o;
    o.SetAndStyleUK(uk);
    o.SetCapitalized(caps);
    o.SetAmountWordingPrefix(QString::fromUtf8(prefix));
    o.SetAmountWordingSuffix(QString::fromUtf8(suffix));
    return o;
}

struct WordsCase
{
    const char *amount;
    const char *words;
};

} // namespace

// Code one words whole units in lakh and crore, then Paise and the paise, and closes with Only.
// Crore is the largest word, so 2000000000 is Two Hundred Crore. Empty groups are skipped, so
// 100001000 is Ten Crore One Thousand.
TEST(AmountInWords, IndianGroupingWithCodeOne)
{
    const WordsCase cases[] = {
        {"1.00", "One Only"},
        {"0.50", "Paise Fifty Only"},
        {"120.00", "One Hundred And Twenty Only"},
        {"100.05", "One Hundred And Paise Five Only"},
        {"1001", "One Thousand One Only"},
        {"100000", "One Lakh Only"},
        {"100001", "One Lakh One Only"},
        {"1000000", "Ten Lakh Only"},
        {"999999", "Nine Lakh Ninety Nine Thousand Nine Hundred And Ninety Nine Only"},
        {"12345678", "One Crore Twenty Three Lakh Forty Five Thousand Six Hundred And Seventy Eight Only"},
        {"10000000", "One Crore Only"},
        {"11000000", "One Crore Ten Lakh Only"},
        {"100001000", "Ten Crore One Thousand Only"},
        {"120000000", "Twelve Crore Only"},
        {"2000000000", "Two Hundred Crore Only"},
        {"2147483647",
         "Two Hundred And Fourteen Crore Seventy Four Lakh Eighty Three Thousand Six Hundred And "
         "Forty Seven Only"},
        {"120500.50", "One Lakh Twenty Thousand Five Hundred And Paise Fifty Only"},
        {"20", "Twenty Only"},
        {"21", "Twenty One Only"},
        {"30", "Thirty Only"},
        {"100", "One Hundred Only"},
        {"119", "One Hundred And Nineteen Only"},
    };
    const TVTOptions uk = Style(true);
    for (const WordsCase &c : cases)
        EXPECT_EQ(AmountInWords(1, Rupees(c.amount), uk), QString::fromLatin1(c.words)) << c.amount;
}

// In US style And is kept only between units and sub-units. 120 loses it, while 12345678.99 keeps
// the one before Paise.
TEST(AmountInWords, UsStyleDropsAndInsideHundredsOnly)
{
    const TVTOptions us = Style(false);
    EXPECT_EQ(AmountInWords(1, Rupees("120"), us), QStringLiteral("One Hundred Twenty Only"));
    // Between whole units and sub-units "And" stays in both styles.
    EXPECT_EQ(AmountInWords(1, Rupees("100.05"), us), QStringLiteral("One Hundred And Paise Five Only"));
    EXPECT_EQ(AmountInWords(1, Rupees("12345678.99"), us),
              QStringLiteral("One Crore Twenty Three Lakh Forty Five Thousand Six Hundred Seventy Eight And "
                             "Paise Ninety Nine Only"));
}

// Unlike FormatAmount, which rounds, the wording cuts the fraction to whole paise. 12.3456 gives
// 34 paise and 99.999 gives 99.
TEST(AmountInWords, DecimalsBeyondTwoAreDroppedNotRounded)
{
    const TVTOptions uk = Style(true);
    EXPECT_EQ(AmountInWords(1, Rupees("12.3456"), uk), QStringLiteral("Twelve And Paise Thirty Four Only"));
    EXPECT_EQ(AmountInWords(1, Rupees("99.999"), uk),
              QStringLiteral("Ninety Nine And Paise Ninety Nine Only"));
    // 5.009 has no whole paise, so neither And nor a Paise phrase appears.
    EXPECT_EQ(AmountInWords(1, Rupees("5.009"), uk), QStringLiteral("Five Only"));
}

// An amount below one paisa, or below zero, keeps only prefix, Only and suffix. The blank before
// Only stays even though no words precede it.
TEST(AmountInWords, ZeroAndNegativeAmountsGiveOnlyTheClosingPhrase)
{
    const TVTOptions o = Style(true, false, "**", "**");
    EXPECT_EQ(AmountInWords(1, 0, o), QStringLiteral("** Only**"));
    EXPECT_EQ(AmountInWords(1, Rupees("0.009"), o), QStringLiteral("** Only**"));
    EXPECT_EQ(AmountInWords(1, -Rupees("5.25"), o), QStringLiteral("** Only**"));
}

// Prefix and suffix are joined without added blanks and used as they stand, so % signs and %1 come
// through untouched. Capitals apply to them as well as to the words.
TEST(AmountInWords, PrefixAndSuffixAreLiteralAndCapitalsCoverThem)
{
    struct Case
    {
        bool caps;
        const char *prefix, *suffix, *amount, *words;
    } cases[] = {
        {false, "**", "**", "100000", "**One Lakh Only**"},
        {true, "**", "**", "100000", "**ONE LAKH ONLY**"},
        {true, "rupees ", " and no more", "1", "RUPEES ONE ONLY AND NO MORE"},
        {false, "100% ", " %s %1", "1", "100% One Only %s %1"},
        {true, "", "", "0.50", "PAISE FIFTY ONLY"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AmountInWords(1, Rupees(c.amount), Style(true, c.caps, c.prefix, c.suffix)),
                  QString::fromLatin1(c.words))
            << c.prefix << c.amount;
}

// Each code sets the sub-unit name and where unit names go. They can come before the number (9,
// Riyals), after the whole units (14, Dollars) or after the sub-unit count (8, Centavos), or there
// may be none (10). Code 36 switches the language to Malay.
TEST(AmountInWords, EveryWordingCodeHasItsCurrencyPhrases)
{
    struct Case
    {
        int code;
        const char *words;
    } cases[] = {
        {1, "Twelve And Paise Five Only"},
        {2, "Twelve And Paisa Five Only"},
        {3, "Twelve And Laari Five Only"},
        {4, "Twelve And Fils Five Only"},
        {5, "Twelve And Baisa Five Only"},
        {6, "Twelve And Fils Five Only"},
        {7, "Twelve And Dirham Five Only"},
        {8, "Twelve And Five Centavos Only"},
        {9, "Riyals Twelve And Halalah Five Only"},
        {10, "Twelve And Five Only"},
        {11, "Twelve And Cents Five Only"},
        {12, "Twelve And Cents Five Only"},
        {13, "Twelve And Poisha Five Only"},
        {14, "Twelve Dollars And Five Cents Only"},
        {16, "Twelve Euro And Five Cents Only"},
        {17, "Euro Twelve And Cents Five Only"},
        {18, "Twelve And Five Only"},
        {19, "Twelve Kwacha And Five Tambala Only"},
        {20, "Twelve Dollar And Five Cent Only"},
        {21, "Twelve Pound And Five Penny Only"},
        {22, "Twelve And Paisa Five Only"},
        {23, "Twelve And Five Cent Only"},
        {24, "Twelve And Five Only"},
        {25, "Twelve And Cents Five Only"},
        {26, "Twelve And Satang Five Only"},
        {27, "Twelve And Senti Five Only"},
        {28, "USD Twelve And Cents Five Only"},
        {29, "Riels Twelve And Sen Five Only"},
        {30, "Twelve Dollars And Five Cents Only"},
        {32, "Twelve And Pyas Five Only"},
        {33, "Naira Twelve And Kobo Five Only"},
        {36, "Dua Belas Dan Cents Lima Sahaja"},
        {37, "Twelve And Five Only"},
        {38, "Twelve And Five Only"},
        // Codes missing from the table take the last row.
        {0, "Twelve And Cents Five Only"},
        {15, "Twelve And Cents Five Only"},
        {31, "Twelve And Cents Five Only"},
        {41, "Twelve And Cents Five Only"},
        {255, "Twelve And Cents Five Only"},
    };
    const TVTOptions uk = Style(true);
    for (const Case &c : cases)
        EXPECT_EQ(AmountInWords(WordingCode(c.code), Rupees("12.05"), uk), QString::fromLatin1(c.words))
            << "code " << c.code;
}

// Malay has its own words for And and Only, Dan and Sahaja, but keeps lakh grouping, so 1200000 is
// Dua Belas Lakh.
TEST(AmountInWords, MalayWords)
{
    const TVTOptions uk = Style(true);
    const WordsCase cases[] = {
        {"150", "Satu Ratus Dan Lima Puluh Sahaja"},
        {"21", "Dua Puluh Satu Sahaja"},
        {"20", "Dua Puluh Sahaja"},
        {"1000", "Satu Ribu Sahaja"},
        {"1200000", "Dua Belas Lakh Sahaja"},
        {"0.99", "Cents Sembilan Puluh Sembilan Sahaja"},
    };
    for (const WordsCase &c : cases)
        EXPECT_EQ(AmountInWords(36, Rupees(c.amount), uk), QString::fromLatin1(c.words)) << c.amount;
    // The US style drops Dan inside hundreds just as English drops And.
    EXPECT_EQ(AmountInWords(36, Rupees("150"), Style(false)), QStringLiteral("Satu Ratus Lima Puluh Sahaja"));
}

// The unit name comes once, after all whole-unit groups rather than after each. For code 17 it
// stands in front, and with no whole units it is left out.
TEST(AmountInWords, UnitNameFollowsTheWholeUnitsOnce)
{
    const TVTOptions uk = Style(true);
    EXPECT_EQ(AmountInWords(14, Rupees("5000"), uk), QStringLiteral("Five Thousand Dollars Only"));
    EXPECT_EQ(AmountInWords(14, Rupees("150000"), uk),
              QStringLiteral("One Lakh Fifty Thousand Dollars Only"));
    EXPECT_EQ(
        AmountInWords(21, Rupees("12345678.50"), uk),
        QStringLiteral("One Crore Twenty Three Lakh Forty Five Thousand Six Hundred And Seventy Eight Pound "
                       "And Fifty Penny Only"));
    EXPECT_EQ(AmountInWords(17, Rupees("20000000"), uk), QStringLiteral("Euro Two Crore Only"));
    // No whole units: no unit name at all.
    EXPECT_EQ(AmountInWords(17, Rupees("0.50"), uk), QStringLiteral("Cents Fifty Only"));
}

// Calls AmountWording's grouping routines directly on an AmountWording(1, true).
TEST(AmountWording, GroupingRoutines)
{
    const AmountWording words(1, true);
    // LakhWords gives nothing for zero.
    EXPECT_TRUE(words.LakhWords(0).isEmpty());
    // LakhWords(9'900'000) words only the lakh part, Ninety Nine Lakh.
    EXPECT_EQ(words.LakhWords(9'900'000), QStringLiteral("Ninety Nine Lakh"));
    EXPECT_EQ(words.GroupWords(1'001), QStringLiteral("One Thousand One"));
    // Three-digit groups carry on with the larger scale words.
    EXPECT_EQ(
        words.GroupWords(1'234'567),
        QStringLiteral("One Million Two Hundred And Thirty Four Thousand Five Hundred And Sixty Seven"));
    EXPECT_EQ(words.GroupWords(2'000'000'000), QStringLiteral("Two Billion"));
    // CroreWords(7) gives only Seven, without the word Crore.
    EXPECT_EQ(words.CroreWords(7), QStringLiteral("Seven"));
}
