// The options store against the option table on a real data file: what a new file holds, what
// the texts an older program stored read as, and that a write stores all or nothing.
#include "DataStoreFixture.h"
#include "data/SystemRows.h"
#include "data/VTDataOptions.h"
#include "options/NewDatabaseOptions.h"
#include "options/OptionTable.h"
#include "options/VTOptions.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Every field the store fills, as name=value, so that two records compare whole.
QStringList Fields(const TVTOptions &o)
{
    // Each getter's value goes through QVariant to text, so booleans read "true"/"false" and
    // numbers read as decimals. Two records then compare as lists of strings, and a failure names
    // the field that differs instead of only saying that the records differ.
    const auto field = [](const char *name, const auto &value) {
        return QString::fromLatin1(name) + QLatin1Char('=') + QVariant::fromValue(value).toString();
    };
    // The order here is fixed, so the same position in two lists always holds the same field. A
    // getter of TVTOptions that is not listed here is not compared by any test below.
    return {field("PortraitFeed", o.PortraitFeed()),
            field("PrinterOffsetX", o.PrinterOffsetX()),
            field("PrinterOffsetY", o.PrinterOffsetY()),
            field("PrinterWidthExt", o.PrinterWidthExt()),
            field("PayeePrefix", o.PayeePrefix()),
            field("PayeeSuffix", o.PayeeSuffix()),
            field("AmountPrefix", o.AmountPrefix()),
            field("AmountSuffix", o.AmountSuffix()),
            field("AmountWordingPrefix", o.AmountWordingPrefix()),
            field("AmountWordingSuffix", o.AmountWordingSuffix()),
            field("AndStyleUK", o.AndStyleUK()),
            field("ShiftACPayee", o.ShiftACPayee()),
            field("FontName", o.FontName()),
            field("FontTextHeight", o.FontTextHeight()),
            field("Capitalized", o.Capitalized()),
            field("ShrinkLongPayee", o.ShrinkLongPayee()),
            field("DateFormat", o.DateFormat()),
            field("NoTrailingZeros", o.NoTrailingZeros()),
            field("DisableAutoUpdateCheck", o.DisableAutoUpdateCheck()),
            field("PayeeRTL", o.PayeeRTL())};
}

// Each test gets its own data folder and its own TdmMain, whose data module is created in SetUp
// before the test body runs. Members are built in declaration order: folder first, then main.
class OptionStore : public ::testing::Test
{
protected:
    void SetUp() override { main.DataModuleCreate(); }

    QList<QVariantList> SystemRows()
    {
        // Ordering by CCS_ENUM lets two snapshots compare row by row, so a before/after equality
        // proves that no stored text changed and no row was added or removed.
        return Rows(main, QStringLiteral("SELECT CCS_ENUM, CCS_VALUE FROM VT_CW_SYSTEM ORDER BY CCS_ENUM"));
    }
    QString StoredText(int32_t key)
    {
        const QList<QVariantList> rows =
            Rows(main, QStringLiteral("SELECT CCS_VALUE FROM VT_CW_SYSTEM WHERE CCS_ENUM = %1").arg(key));
        // A missing row gives the marker "(no row)" and not a call to first() on an empty list, so
        // a test can assert that a key has no row.
        return rows.isEmpty() ? QStringLiteral("(no row)") : rows.first().first().toString();
    }

    TempDataFolder folder;
    TdmMain main;
};

TEST_F(OptionStore, ANewFileHoldsTheSeedsAndReadsAsANewRecord)
{
    // Checks the raw stored text of every table row against the table's seed, before anything is
    // read through the store.
    for (const StoredOption &option : OptionTable())
        EXPECT_EQ(StoredText(int32_t(option.key)), QString::fromLatin1(option.seed)) << option.name;

    TVTOptions read;
    TdmOptions store(main, read);
    store.Open();
    TVTOptions seeded;
    // The expected record is built by applying the new-database defaults to a blank record. This
    // ties the stored seeds to ApplyNewDatabaseOptions, and the checks below pin a few of the
    // values it gives.
    ApplyNewDatabaseOptions(seeded);
    EXPECT_EQ(Fields(read), Fields(seeded));
    EXPECT_TRUE(read.PortraitFeed());
    EXPECT_EQ(read.PayeeSuffix(), QStringLiteral("**"));
    EXPECT_TRUE(read.AndStyleUK());
    EXPECT_EQ(read.FontName(), QStringLiteral("Arial"));
    EXPECT_FALSE(read.NoTrailingZeros());
}

TEST_F(OptionStore, TextsAnOlderProgramStoredReadAsTheyDidAndStoreBackUnchanged)
{
    // Each text differs from its seed, so a key read into the wrong field shows.
    const struct
    {
        int32_t key;
        const char *text;
    } stored[] = {{10002, "1"},    {10003, "-25"}, {10004, "40"}, {10005, "Pay:"},
                  {10006, "/-"},   {10007, "Rs."}, {10008, ""},   {10009, "Rupees"},
                  {10010, "Only"}, {10011, "1"},   {10012, "1"},  {10013, "Liberation Serif"},
                  {10014, "1"},    {10015, "1"},   {10016, "-7"}, {10017, "yyyy-mm-dd"},
                  {10018, "1"},    {10019, "1"},   {10020, "1"}};
    // The texts are written by plain SQL, bypassing the store, so Open reads them exactly as
    // another program left them.
    for (const auto &row : stored)
        Exec(main, QStringLiteral("UPDATE VT_CW_SYSTEM SET CCS_VALUE = '%1' WHERE CCS_ENUM = %2")
                       .arg(QLatin1String(row.text))
                       .arg(row.key));

    TVTOptions record;
    TdmOptions store(main, record);
    store.Open();
    const QString face = QStringLiteral("Liberation Serif");
    // FontTextHeight is not stored in any row here. The expected value is measured from the font
    // name, so reading a font also sets its height.
    EXPECT_EQ(Fields(record),
              (QStringList{"PortraitFeed=false",
                           "PrinterOffsetX=-25",
                           "PrinterOffsetY=40",
                           "PrinterWidthExt=-7",
                           "PayeePrefix=Pay:",
                           "PayeeSuffix=/-",
                           "AmountPrefix=Rs.",
                           "AmountSuffix=",
                           "AmountWordingPrefix=Rupees",
                           "AmountWordingSuffix=Only",
                           "AndStyleUK=false",
                           "ShiftACPayee=true",
                           "FontName=" + face,
                           "FontTextHeight=" + QString::number(TVTOptions::MeasureTextHeight(face)),
                           "Capitalized=true",
                           "ShrinkLongPayee=true",
                           "DateFormat=yyyy-mm-dd",
                           "NoTrailingZeros=true",
                           "DisableAutoUpdateCheck=true",
                           "PayeeRTL=true"}));
    // The store's getters give the stored codes, which need not match the record's booleans. The
    // layout getter returns 1 here, while PortraitFeed reads false.
    EXPECT_EQ(store.GetChequeLayout(), 1);
    EXPECT_EQ(store.GetAndStyle(), 1);
    EXPECT_EQ(store.GetLongPayeeOption(), 1);
    EXPECT_EQ(store.GetDateFormat(), QStringLiteral("yyyy-mm-dd"));

    // Storing every value as read, as OK on an unchanged Options dialog does, keeps every text.
    const QList<QVariantList> before = SystemRows();
    // Only settable options are gathered, each with the value the store reports, and they are
    // written in one SetValues call. Equal snapshots before and after show that a read followed by
    // a write gives back the same text in every row.
    QList<std::pair<OptionKey, OptionValue>> all;
    for (const StoredOption &option : OptionTable())
        if (option.settable)
            all.append({option.key, store.Value(option.key)});
    store.SetValues(all);
    EXPECT_EQ(SystemRows(), before);
}

TEST_F(OptionStore, AFileWithoutTheRowsReadsTheMissingValues)
{
    // Removes the rows of the whole key range 10002 to 10020. Open must then fill every field from
    // its missing value and not fail.
    Exec(main, QStringLiteral("DELETE FROM VT_CW_SYSTEM WHERE CCS_ENUM BETWEEN 10002 AND 10020"));
    TVTOptions record;
    TdmOptions store(main, record);
    store.Open();
    TVTOptions expected;
    ApplyNewDatabaseOptions(expected);
    expected.SetNoTrailingZeros(1); // the one option whose missing value is not its seed
    EXPECT_EQ(Fields(record), Fields(expected));
}

TEST_F(OptionStore, OneRowThatCannotBeStoredStoresNone)
{
    // Only NoTrailingZeros loses its row. The other keys of the write below still have theirs.
    Exec(main, QStringLiteral("DELETE FROM VT_CW_SYSTEM WHERE CCS_ENUM = 10018"));
    TVTOptions record;
    TdmOptions store(main, record);
    store.Open();
    const QList<QVariantList> before = SystemRows();
    const QStringList fields = Fields(record);
    try {
        // The missing key sits between two keys that have rows. A store that wrote row by row
        // would already have changed PrinterOffsetX before it failed; the checks after the catch
        // show that nothing changed.
        store.SetValues({{OptionKey::PrinterOffsetX, 12},
                         {OptionKey::NoTrailingZeros, 0},
                         {OptionKey::PayeePrefix, QStringLiteral("To:")}});
        ADD_FAILURE() << "a write without its row succeeded";
    } catch (const DataError &e) {
        EXPECT_EQ(
            e.Message(),
            QStringLiteral("The option NoTrailingZeros has no row in the data file, so it was not stored."));
    }
    EXPECT_EQ(SystemRows(), before);
    EXPECT_EQ(Fields(record), fields);
    // The store's getters still give the values from before the write, so its in-memory values
    // were not updated by the failed write either.
    EXPECT_EQ(store.GetPrinterOffsetX(), 0);
    EXPECT_EQ(store.GetPayeePrefix(), QStringLiteral("**"));

    // The same for a text the file refuses: the engine's reason, with what it was about.
    try {
        // A text of 101 characters is refused by the database engine itself. The error keeps the
        // engine's reason after a prefix that names the option.
        store.SetValues(
            {{OptionKey::PrinterOffsetX, 12}, {OptionKey::AmountSuffix, QString(101, QLatin1Char('*'))}});
        ADD_FAILURE() << "a text longer than its column was stored";
    } catch (const DataError &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("The option AmountSuffix could not be stored: ")))
            << e.Message().toStdString();
    }
    EXPECT_EQ(SystemRows(), before);
    EXPECT_EQ(Fields(record), fields);
}

TEST_F(OptionStore, AWriteWaitsForAnotherProgramsChangeAndThenStoresItsOwn)
{
    // Another program has changed the row and not yet committed; it commits a moment later.
    TdmMain other;
    other.DataModuleCreate();
    other.EnsureTransaction();
    // The other connection's update of row 10003 stays uncommitted, so it holds that row while the
    // store tries to write it.
    other.ibcqueDB().SetSQL(
        QStringLiteral("UPDATE VT_CW_SYSTEM SET CCS_VALUE = '77' WHERE CCS_ENUM = 10003"));
    ASSERT_EQ(other.ibcqueDB().Execute(), 1);
    // The other connection commits after 300 ms, while this thread is inside SetPrinterOffsetX.
    // join comes before the checks, so the commit has surely happened by then.
    std::thread committer([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.CommitTransaction();
    });
    TVTOptions record;
    TdmOptions store(main, record);
    store.Open();
    // Not throwing means the store waited out the conflict and did not report it. The checks below
    // show that its own value, and not 77, ended up stored.
    EXPECT_NO_THROW(store.SetPrinterOffsetX(-5));
    committer.join();
    EXPECT_EQ(StoredText(10003), QStringLiteral("-5"));
    EXPECT_EQ(record.PrinterOffsetX(), -5);
}

TEST_F(OptionStore, SystemRowsOfOtherOwnersAreWrittenTheSameWay)
{
    // Each entry is a key, a text and a description. The description is what an error names, as
    // the 4242 case shows.
    WriteSystemRows(main, {{10001, QStringLiteral("3"), QStringLiteral("The default envelope")}});
    EXPECT_EQ(StoredText(10001), QStringLiteral("3"));
    try {
        // A good row comes first and a key with no row second. Neither is stored, so 10001 keeps
        // "3".
        WriteSystemRows(main, {{10001, QStringLiteral("4"), QStringLiteral("The default envelope")},
                               {4242, QStringLiteral("1"), QStringLiteral("Setting 4242")}});
        ADD_FAILURE() << "a key without a row was stored";
    } catch (const DataError &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Setting 4242 has no row in the data file, so it was not stored."));
    }
    EXPECT_EQ(StoredText(10001), QStringLiteral("3"));
    EXPECT_EQ(StoredText(4242), QStringLiteral("(no row)"));
}

} // namespace
