/*
 * Holds one row per stored option, built once on first use, and converts between stored text,
 * typed text and the value it stands for. Read turns stored text into a value: numbers are
 * trimmed, Booleans are folded to 0 or 1, and a number that cannot be read falls back to the row's
 * missing text. Stored turns a value back into text, ValueProblem checks typed input against the
 * row's limits, and each row's toRecord passes the value on to the options record.
 */
#include "options/OptionTable.h"

#include "options/VTOptions.h"

#include <stdexcept>

namespace {

using O = StoredOption;
using R = TVTOptions;
using V = OptionValue;

// Read folds Booleans to 0 or 1, so narrowing to a byte leaves them unchanged.
uint8_t Byte(const V &value)
{
    return uint8_t(NumberOf(value));
}

} // namespace

// The function-local static is built on the first call and shared afterwards. Every row's missing
// and seed texts for the number kinds are plain numbers, so Read can always resolve them. For the
// Index rows, index 0 means portrait feed or UK style, so "0" gives true.
const QList<StoredOption> &OptionTable()
{
    // key, name, kind, missing, seed, minimum, maximum, settable, how the record takes it
    static const QList<StoredOption> table = {
        {OptionKey::ChequeLayout, "ChequeLayout", O::Index, "0", "0", 0, 1, true,
         [](R &r, const V &v) { r.SetPortraitFeed(NumberOf(v) == 0); }},
        {OptionKey::PrinterOffsetX, "PrinterOffsetX", O::Integer, "0", "0", -1000, 1000, true,
         [](R &r, const V &v) { r.SetPrinterOffsetX(NumberOf(v)); }},
        {OptionKey::PrinterOffsetY, "PrinterOffsetY", O::Integer, "0", "0", -1000, 1000, true,
         [](R &r, const V &v) { r.SetPrinterOffsetY(NumberOf(v)); }},
        {OptionKey::PayeePrefix, "PayeePrefix", O::Text, "**", "**", 0, 5, true,
         [](R &r, const V &v) { r.SetPayeePrefix(TextOf(v)); }},
        {OptionKey::PayeeSuffix, "PayeeSuffix", O::Text, "**", "**", 0, 5, true,
         [](R &r, const V &v) { r.SetPayeeSuffix(TextOf(v)); }},
        {OptionKey::AmountPrefix, "AmountPrefix", O::Text, "**", "**", 0, 5, true,
         [](R &r, const V &v) { r.SetAmountPrefix(TextOf(v)); }},
        {OptionKey::AmountSuffix, "AmountSuffix", O::Text, "**", "**", 0, 5, true,
         [](R &r, const V &v) { r.SetAmountSuffix(TextOf(v)); }},
        {OptionKey::AmountWordingPrefix, "AmountWordingPrefix", O::Text, "**", "**", 0, 8, true,
         [](R &r, const V &v) { r.SetAmountWordingPrefix(TextOf(v)); }},
        {OptionKey::AmountWordingSuffix, "AmountWordingSuffix", O::Text, "**", "**", 0, 8, true,
         [](R &r, const V &v) { r.SetAmountWordingSuffix(TextOf(v)); }},
        {OptionKey::AndStyle, "AndStyle", O::Index, "0", "0", 0, 1, true,
         [](R &r, const V &v) { r.SetAndStyleUK(NumberOf(v) == 0); }},
        {OptionKey::ShiftACPayee, "ShiftACPayee", O::Boolean, "0", "0", 0, 1, true,
         [](R &r, const V &v) { r.SetShiftACPayee(Byte(v)); }},
        {OptionKey::FontName, "FontName", O::Text, "Arial", "Arial", 1, 100, true,
         [](R &r, const V &v) { r.SetFontName(TextOf(v)); }},
        {OptionKey::Capitalized, "Capitalized", O::Boolean, "0", "0", 0, 1, true,
         [](R &r, const V &v) { r.SetCapitalized(Byte(v)); }},
        // A list index ("0" wrap in two lines, "1" reduce the font size) that reads as 0 or 1.
        {OptionKey::LongPayeeOption, "LongPayeeOption", O::Boolean, "0", "0", 0, 1, true,
         [](R &r, const V &v) { r.SetShrinkLongPayee(Byte(v)); }},
        {OptionKey::PrinterWidthExt, "PrinterWidthExt", O::Integer, "0", "0", -100, 100, true,
         [](R &r, const V &v) { r.SetPrinterWidthExt(NumberOf(v)); }},
        {OptionKey::DateFormat, "DateFormat", O::Text, "dd/mm/yyyy", "dd/mm/yyyy", 0, 100, false,
         [](R &r, const V &v) { r.SetDateFormat(TextOf(v)); }},
        // The one option whose missing value (true) differs from its seed (false).
        {OptionKey::NoTrailingZeros, "NoTrailingZeros", O::Boolean, "1", "0", 0, 1, true,
         [](R &r, const V &v) { r.SetNoTrailingZeros(Byte(v)); }},
        {OptionKey::DisableAutoUpdateCheck, "DisableAutoUpdateCheck", O::Boolean, "0", "0", 0, 1, true,
         [](R &r, const V &v) { r.SetDisableAutoUpdateCheck(Byte(v)); }},
        {OptionKey::PayeeRTL, "PayeeRTL", O::Boolean, "0", "0", 0, 1, true,
         [](R &r, const V &v) { r.SetPayeeRTL(Byte(v)); }},
    };
    return table;
}

// This is a linear search over the rows, which is enough for a table of this size.
const StoredOption &StoredOptionOf(OptionKey key)
{
    for (const StoredOption &option : OptionTable())
        if (option.key == key)
            return option;
    // Every key of the enumeration has its row; reaching here is a fault of this file.
    throw std::logic_error("an option key without its row in the option table");
}

// A Text value comes back as it was stored, with no trimming or limit check.
OptionValue StoredOption::Read(const QString &stored) const
{
    if (kind == Text)
        return stored;
    // A value that is not a number (edited by hand, or damaged) reads as the missing value, so
    // the program still starts; setting the option again repairs the row.
    bool ok = false;
    // Surrounding spaces are dropped, so " 7 " for a Boolean reads as 7 and then as 1.
    const int32_t number = stored.trimmed().toInt(&ok);
    // For example, "abc" stored for NoTrailingZeros reads as its missing "1", so the result is 1,
    // not its seed 0.
    if (!ok)
        return Read(QString::fromLatin1(missing));
    // Only Boolean is folded here; Integer and Index values pass through as written, even outside
    // minimum and maximum.
    return kind == Boolean ? int32_t(number != 0) : number;
}

// This is the inverse of Read for the values Read produces, so reading the result gives the same
// value back.
QString StoredOption::Stored(const OptionValue &value) const
{
    switch (kind) {
    case Text:
        return TextOf(value);
    case Boolean:
        // Any nonzero value is stored as "1", so 5 becomes "1".
        return NumberOf(value) != 0 ? QStringLiteral("1") : QStringLiteral("0");
    case Integer:
    case Index:
        break;
    }
    // Integer and Index values are stored in decimal, so -12 becomes "-12".
    return QString::number(NumberOf(value));
}

// The message begins with the option's own name, so the sentence can be shown as it stands.
QString StoredOption::ValueProblem(const QString &typed) const
{
    const QString takes = QString::fromLatin1(name) + QStringLiteral(" takes ");
    if (kind == Text) {
        // Length is counted in UTF-16 units. For PayeePrefix (0 to 5), "******" is refused.
        if (typed.size() >= minimum && typed.size() <= maximum)
            return QString();
        // A minimum of 0 is worded without a lower bound. For FontName (1 to 100), an empty text
        // gives "FontName takes a text of 1 to 100 characters".
        return takes + (minimum > 0
                            ? QStringLiteral("a text of %1 to %2 characters").arg(minimum).arg(maximum)
                            : QStringLiteral("a text of at most %1 characters").arg(maximum));
    }
    bool ok = false;
    // Unlike Read, the typed text is not trimmed, so " 5" fails toInt and is refused.
    const int number = typed.toInt(&ok);
    if (ok && number >= minimum && number <= maximum)
        return QString();
    // Index and Boolean rows all have the range 0 to 1, so they share the fixed "0 or 1" wording.
    // For example, "1500" for PrinterOffsetX gives "PrinterOffsetX takes a whole number from -1000
    // to 1000".
    return takes + (kind == Integer ? QStringLiteral("a whole number from %1 to %2").arg(minimum).arg(maximum)
                                    : QStringLiteral("0 or 1"));
}
