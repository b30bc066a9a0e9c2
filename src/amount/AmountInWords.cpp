/*
 * Spells a Money amount in English or Malay words for a cheque. AmountInWords splits the amount
 * into whole units and two decimals of sub-units, has an AmountWording spell each, and fits the
 * words into the currency phrases that PatternsOf gives for the wording code. AmountWording works
 * in layers: CroreWords splits off crores and passes the rest to LakhWords, which splits off lakhs
 * and passes the rest to GroupWords. GroupWords spells three-digit groups with thousand to
 * trillion scale words through WordsBelow1000 and WordsBelow100. The word tables are constant; an
 * instance only picks the language and whether "And" joins a hundred to its rest.
 */
#include "amount/AmountInWords.h"

#include "options/VTOptions.h"

#include <array>

namespace {

// The one wording code that switches the words to Malay; both the constructor and AmountInWords
// compare with it.
constexpr WordingCode MalayCode = 36;

// Number words of one language, indexed by the value they spell so that a digit or group is looked
// up directly; the indexes no spelling step needs hold empty text.
struct Language
{
    std::array<const char *, 21> ones;  // index 1..20
    std::array<const char *, 10> tens;  // index 2..9
    std::array<const char *, 5> scales; // index 1..4
    // A pattern whose %1 takes the word of the hundreds digit, as in "Three Hundred".
    const char *hundred;
    // Joins two phrases: within a number below 1000 only under the UK style, and always between
    // whole units and sub-units.
    const char *withAnd;
};

constexpr Language English{
    {"",         "One",     "Two",     "Three",     "Four",     "Five",     "Six",
     "Seven",    "Eight",   "Nine",    "Ten",       "Eleven",   "Twelve",   "Thirteen",
     "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen", "Twenty"},
    {"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"},
    {"", "Thousand", "Million", "Billion", "Trillion"},
    "%1 Hundred",
    "%1 And %2",
};

constexpr Language Malay{
    {"",           "Satu",       "Dua",         "Tiga",        "Empat",
     "Lima",       "Enam",       "Tujuh",       "Lapan",       "Sembilan",
     "Sepuluh",    "Sebelas",    "Dua Belas",   "Tiga Belas",  "Empat Belas",
     "Lima Belas", "Enam Belas", "Tujuh Belas", "Lapan Belas", "Sembilan Belas",
     "Dua Puluh"},
    {"", "", "Dua Puluh", "Tiga Puluh", "Empat Puluh", "Lima Puluh", "Enam Puluh", "Tujuh Puluh",
     "Lapan Puluh", "Sembilan Puluh"},
    {"", "Ribu", "Juta", "Bilion", "Trilion"},
    "%1 Ratus",
    "%1 Dan %2",
};

const Language &LanguageOf(bool malay)
{
    return malay ? Malay : English;
}

// The currency phrases of a wording code; an empty unit pattern means the whole units stand alone.
struct CurrencyPatterns
{
    const char *subUnit;
    const char *unit;
    const char *closing;
};

// Example: code 14 with 1234.56 gives "One Thousand Two Hundred Thirty Four Dollars And Fifty Six
// Cents Only". Any code not listed here takes the default patterns.
CurrencyPatterns PatternsOf(WordingCode code)
{
    switch (code) {
    case 1:
        return {"Paise %1", "", "%1 Only"};
    case 2:
        return {"Paisa %1", "", "%1 Only"};
    case 3:
        return {"Laari %1", "", "%1 Only"};
    case 4:
        return {"Fils %1", "", "%1 Only"};
    case 5:
        return {"Baisa %1", "", "%1 Only"};
    case 6:
        return {"Fils %1", "", "%1 Only"};
    case 7:
        return {"Dirham %1", "", "%1 Only"};
    case 8:
        return {"%1 Centavos", "", "%1 Only"};
    case 9:
        return {"Halalah %1", "", "Riyals %1 Only"};
    case 10:
        return {"%1", "", "%1 Only"};
    case 11:
        return {"Cents %1", "", "%1 Only"};
    case 12:
        return {"Cents %1", "", "%1 Only"};
    case 13:
        return {"Poisha %1", "", "%1 Only"};
    case 14:
        return {"%1 Cents", "%1 Dollars", "%1 Only"};
    case 16:
        return {"%1 Cents", "%1 Euro", "%1 Only"};
    case 17:
        return {"Cents %1", "Euro %1", "%1 Only"};
    case 18:
        return {"%1", "", "%1 Only"};
    case 19:
        return {"%1 Tambala", "%1 Kwacha", "%1 Only"};
    case 20:
        return {"%1 Cent", "%1 Dollar", "%1 Only"};
    case 21:
        return {"%1 Penny", "%1 Pound", "%1 Only"};
    case 22:
        return {"Paisa %1", "", "%1 Only"};
    case 23:
        return {"%1 Cent", "", "%1 Only"};
    case 24:
        return {"%1", "", "%1 Only"};
    case 25:
        return {"Cents %1", "", "%1 Only"};
    case 26:
        return {"Satang %1", "", "%1 Only"};
    case 27:
        return {"Senti %1", "", "%1 Only"};
    case 28:
        return {"Cents %1", "", "USD %1 Only"};
    case 29:
        return {"Sen %1", "", "Riels %1 Only"};
    case 30:
        return {"%1 Cents", "%1 Dollars", "%1 Only"};
    case 32:
        return {"Pyas %1", "", "%1 Only"};
    case 33:
        return {"Kobo %1", "", "Naira %1 Only"};
    case 36:
        return {"Cents %1", "", "%1 Sahaja"};
    case 37:
        return {"%1", "", "%1 Only"};
    case 38:
        return {"%1", "", "%1 Only"};
    default:
        return {"Cents %1", "", "%1 Only"};
    }
}

// Patterns use %1/%2 so that the words are placed literally, never read as a pattern themselves.
QString Apply(const char *pattern, const QString &a)
{
    return QString::fromLatin1(pattern).arg(a);
}

QString Apply(const char *pattern, const QString &a, const QString &b)
{
    return QString::fromLatin1(pattern).arg(a, b);
}

// Counts the digits of a non-negative value, with 0 counted as one digit: 999 gives 3, 1000 gives
// 4.
int DigitCount(int64_t n)
{
    int count = 1;
    while (n >= 10) {
        n /= 10;
        ++count;
    }
    return count;
}

// 10 raised to e by repeated multiplication; 1 when e is 0 or less.
int64_t PowerOfTen(int e)
{
    int64_t p = 1;
    while (e-- > 0)
        p *= 10;
    return p;
}

} // namespace

AmountWording::AmountWording(WordingCode code, bool andStyleUK)
    : FMalay(code == MalayCode), FAndStyleUK(andStyleUK)
{
}

// Up to 20 the ones table has a word of its own; above that the tens word comes first and the ones
// word follows only when the last digit is not 0: 45 gives "Forty Five", 40 gives "Forty".
QString AmountWording::WordsBelow100(int64_t n) const
{
    const Language &lang = LanguageOf(FMalay);
    if (n <= 20)
        return QString::fromLatin1(lang.ones[n]);
    QString text = QString::fromLatin1(lang.tens[n / 10]);
    if (n % 10 > 0)
        text += QLatin1Char(' ') + QString::fromLatin1(lang.ones[n % 10]);
    return text;
}

// Example: 305 gives "Three Hundred Five", or "Three Hundred And Five" under the UK style; 300
// stays "Three Hundred".
QString AmountWording::WordsBelow1000(int64_t n) const
{
    if (n <= 99)
        return WordsBelow100(n);
    const Language &lang = LanguageOf(FMalay);
    QString text = Apply(lang.hundred, QString::fromLatin1(lang.ones[n / 100]));
    const int64_t rest = n % 100;
    if (rest > 0)
        text = Apply(FAndStyleUK ? lang.withAnd : "%1 %2", text, WordsBelow100(rest));
    return text;
}

QString AmountWording::GroupWords(int64_t n) const
{
    const Language &lang = LanguageOf(FMalay);
    QString result;
    // Spells from the leading group down. For 1,234,567: "One" with "Million", then "Two Hundred
    // Thirty Four" with "Thousand", then "Five Hundred Sixty Seven" with no scale word.
    int c = DigitCount(n);
    while (c > 0) {
        // The leading group holds the digits left over above whole groups of three: 7 digits give
        // a group of 1, 6 digits a group of 3.
        const int r = c % 3 == 0 ? 3 : c % 3;
        const int64_t scale = PowerOfTen(c - r);
        const int64_t group = n / scale;
        if (!result.isEmpty())
            result += QLatin1Char(' ');
        result += WordsBelow1000(group);
        n -= group * scale;
        // The scale index of the leading group: 7 to 9 digits give 2 (Million), 4 to 6 give 1
        // (Thousand), 1 to 3 give 0, which adds no word.
        const int m = (c + 2) / 3 - 1;
        if (m > 0)
            result += QLatin1Char(' ') + QString::fromLatin1(lang.scales[m]);
        // Counting the digits again after the subtraction skips all-zero groups: 1,000,005 gives
        // "One Million Five" with no empty Thousand.
        c = n > 0 ? DigitCount(n) : 0;
    }
    return result;
}

// Everything from 100,000 up is spelled as a count of lakhs before the rest: 1,234,567 gives
// "Twelve Lakh Thirty Four Thousand Five Hundred Sixty Seven". Both words stay English whatever
// the language.
QString AmountWording::LakhWords(int64_t n) const
{
    if (n == 0)
        return QString();
    if (n <= 99'999)
        return GroupWords(n);
    QString text = GroupWords(n / 100'000) + QStringLiteral(" Lakh");
    const int64_t rest = n % 100'000;
    if (rest > 0)
        text += QLatin1Char(' ') + GroupWords(rest);
    return text;
}

// Example: 123,456,789 gives "Twelve Crore Thirty Four Lakh Fifty Six Thousand Seven Hundred
// Eighty Nine". A crore count above 99,999 is itself spelled in lakhs, so 10^12 units give "One
// Lakh Crore".
QString AmountWording::CroreWords(int64_t n) const
{
    if (n <= 9'999'999)
        return LakhWords(n);
    QString text = LakhWords(n / 10'000'000) + QStringLiteral(" Crore");
    const int64_t low = n % 10'000'000;
    if (low > 0)
        text += QLatin1Char(' ') + LakhWords(low);
    return text;
}

QString AmountInWords(WordingCode code, Money amount, const TVTOptions &options)
{
    // Whole units and the first two decimals; the rest of the fraction is dropped.
    const int64_t units = amount / MoneyScale;
    // Example: 1234.5678 is 12,345,678 in ten-thousandths, which gives 1234 units and 56
    // sub-units; the 78 is dropped.
    const int64_t subUnits = (amount % MoneyScale) / 100;

    const AmountWording words(code, options.AndStyleUK());
    const CurrencyPatterns patterns = PatternsOf(code);
    const Language &lang = LanguageOf(code == MalayCode);

    // The unit name follows the whole-units phrase once, after the crores and lakhs too.
    QString unitPart;
    if (units > 0) {
        unitPart = words.CroreWords(units);
        // An empty unit pattern leaves the number words bare; the currency then appears only in
        // the sub-unit or closing phrase, as with code 9 ("Riyals ... Only").
        if (*patterns.unit)
            unitPart = Apply(patterns.unit, unitPart);
    }
    const QString subUnitPart =
        subUnits > 0 ? Apply(patterns.subUnit, words.WordsBelow1000(subUnits)) : QString();

    QString phrase;
    // When only one part is present it stands alone. When the amount has neither, the phrase is
    // empty and only the closing's own words remain.
    if (units > 0 && subUnits > 0)
        phrase = Apply(lang.withAnd, unitPart, subUnitPart);
    else
        phrase = unitPart + subUnitPart;

    QString result =
        options.AmountWordingPrefix() + Apply(patterns.closing, phrase) + options.AmountWordingSuffix();
    // Capitals cover the prefix and suffix from the options as well as the words.
    if (options.Capitalized())
        result = result.toUpper();
    return result;
}
