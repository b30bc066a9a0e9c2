/*
 * Checks the option table. Each key's stored text reads into a typed value and writes back in a
 * form set by its kind, and typed values are checked against limits, with a message naming the
 * option. The table must hold every key once, and only DateFormat may be read-only. Applying the
 * new-database options must give a record the expected defaults. Each option is looked up with
 * StoredOptionOf and then asked to Read, Stored or ValueProblem.
 */
#include "options/OptionTable.h"
#include "options/NewDatabaseOptions.h"
#include "options/VTOptions.h"

#include <gtest/gtest.h>

TEST(OptionTable, StoredTextsReadAndWriteByKind)
{
    // Each case reads stored, compares the typed value, then writes that value back; storedAgain
    // is the normalised text, so " 40 " comes back as "40".
    const struct
    {
        OptionKey key;
        QString stored;
        OptionValue read;
        QString storedAgain;
    } cases[] = {
        {OptionKey::PrinterOffsetX, "-25", -25, "-25"},
        {OptionKey::PrinterOffsetX, " 40 ", 40, "40"},
        {OptionKey::PrinterOffsetX, "abc", 0, "0"}, // no number: the missing value
        {OptionKey::PrinterWidthExt, "", 0, "0"},
        {OptionKey::ChequeLayout, "1", 1, "1"},
        {OptionKey::ChequeLayout, "7", 7, "7"},    // an index is kept as stored
        {OptionKey::LongPayeeOption, "7", 1, "1"}, // reads as 0 or 1
        {OptionKey::Capitalized, "-3", 1, "1"},
        {OptionKey::Capitalized, "0", 0, "0"},
        {OptionKey::NoTrailingZeros, "x", 1, "1"}, // its missing value is true
        {OptionKey::PayeePrefix, "Pay to:", QStringLiteral("Pay to:"), "Pay to:"},
        {OptionKey::PayeePrefix, QString(), QString(), QString()}, // a null text is empty, not "**"
        {OptionKey::FontName, " Arial ", QStringLiteral(" Arial "), " Arial "},
    };
    for (const auto &c : cases) {
        const StoredOption &option = StoredOptionOf(c.key);
        const OptionValue read = option.Read(c.stored);
        EXPECT_EQ(read, c.read) << option.name << " " << c.stored.toStdString();
        // Stored is given the value just read, not the original text, so this round trip shows
        // what a save after a load would write.
        EXPECT_EQ(option.Stored(read), c.storedAgain) << option.name << " " << c.stored.toStdString();
    }
}

TEST(OptionTable, TypedValuesAreCheckedAgainstTheDialogsLimits)
{
    // problem holds the exact message expected, or null where the typed text is accepted.
    const struct
    {
        OptionKey key;
        QString typed;
        const char *problem; // null: accepted
    } cases[] = {
        {OptionKey::PrinterOffsetY, "-1000", nullptr},
        {OptionKey::PrinterOffsetY, "1001", "PrinterOffsetY takes a whole number from -1000 to 1000"},
        {OptionKey::PrinterWidthExt, "-101", "PrinterWidthExt takes a whole number from -100 to 100"},
        {OptionKey::PrinterWidthExt, "2.5", "PrinterWidthExt takes a whole number from -100 to 100"},
        {OptionKey::AndStyle, "1", nullptr},
        {OptionKey::AndStyle, "2", "AndStyle takes 0 or 1"},
        {OptionKey::PayeeRTL, "yes", "PayeeRTL takes 0 or 1"},
        {OptionKey::AmountSuffix, "", nullptr},
        {OptionKey::AmountSuffix, "/-----", "AmountSuffix takes a text of at most 5 characters"},
        {OptionKey::AmountWordingPrefix, "Rupees..", nullptr},
        {OptionKey::FontName, "", "FontName takes a text of 1 to 100 characters"},
    };
    for (const auto &c : cases) {
        const StoredOption &option = StoredOptionOf(c.key);
        // A null problem is compared with a null QString, so an accepted value must give an empty
        // result, not some text.
        EXPECT_EQ(option.ValueProblem(c.typed), c.problem ? QString::fromLatin1(c.problem) : QString())
            << option.name << " " << c.typed.toStdString();
    }
}

TEST(OptionTable, EveryKeyOnceAndOnlyDateFormatReadOnly)
{
    QList<OptionKey> keys;
    // Checks that no key repeats and that the lookup returns the very entry in the table, compared
    // by address.
    for (const StoredOption &option : OptionTable()) {
        EXPECT_FALSE(keys.contains(option.key)) << option.name;
        keys.append(option.key);
        EXPECT_EQ(&StoredOptionOf(option.key), &option);
        // settable must be false for DateFormat and true for every other key.
        EXPECT_EQ(option.settable, option.key != OptionKey::DateFormat) << option.name;
    }
    // The table must hold 19 entries, so adding or removing a key changes this count.
    EXPECT_EQ(keys.size(), 19);
}

TEST(OptionTable, ANewDataFilesRecord)
{
    TVTOptions o;
    // Applied to a fresh record, which otherwise starts zeroed; the checks below list what a new
    // data file starts with.
    ApplyNewDatabaseOptions(o);
    EXPECT_TRUE(o.PortraitFeed());
    EXPECT_EQ(o.PrinterOffsetX(), 0);
    EXPECT_EQ(o.PrinterOffsetY(), 0);
    EXPECT_EQ(o.PrinterWidthExt(), 0);
    // All six prefix and suffix texts default to "**".
    for (const QString &text : {o.PayeePrefix(), o.PayeeSuffix(), o.AmountPrefix(), o.AmountSuffix(),
                                o.AmountWordingPrefix(), o.AmountWordingSuffix()})
        EXPECT_EQ(text, QStringLiteral("**"));
    EXPECT_TRUE(o.AndStyleUK());
    EXPECT_FALSE(o.ShiftACPayee());
    EXPECT_EQ(o.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(o.FontTextHeight(), 14);
    EXPECT_FALSE(o.Capitalized());
    EXPECT_FALSE(o.ShrinkLongPayee());
    EXPECT_EQ(o.DateFormat(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_FALSE(o.NoTrailingZeros());
    EXPECT_FALSE(o.DisableAutoUpdateCheck());
    EXPECT_FALSE(o.PayeeRTL());
}
