/*
 * Exercises the payee, address, envelope and options data lists against a freshly created data
 * file. The checks cover case-insensitive duplicates and sorting, filters that match text
 * literally, Delete and SetDefault acting on the shown row, and the lists read back through a
 * second TdmMain on the same folder. Options are checked for their new-file values, for setters
 * that write to both the in-memory record and VT_CW_SYSTEM, and for missing, null or non-numeric
 * stored values. User messages are collected in messages so tests can check what would have been
 * shown.
 */
#include "DataStoreFixture.h"
#include "data/VTDataAddress.h"
#include "data/VTDataEnvelope.h"
#include "data/VTDataOptions.h"
#include "data/VTDataPayee.h"
#include "options/VTOptions.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class DataLists : public ::testing::Test
{
protected:
    // The data module is created before any test opens a list on it.
    void SetUp() override { main.DataModuleCreate(); }

    // Reads the key column of each row in the shown model, so the result follows the current
    // filter and the list's order.
    QStringList Names(TdmListBase &list)
    {
        QStringList names;
        for (int row = 0; row < list.dsData().rowCount(); ++row)
            names.append(list.dsData().index(row, list.GetDataSet().KeyColumn()).data().toString());
        return names;
    }

    // The folder is declared before main, so it exists before main is built.
    TempDataFolder folder;
    TdmMain main;
    RecordingMessages messages;
};

} // namespace

// Three payees are added, and a fourth that differs only in case is refused with a message.
TEST_F(DataLists, PayeesAreAddedSortedAndCollideIgnoringCase)
{
    TdmPayee payees(main, messages);
    payees.Open();
    EXPECT_TRUE(payees.IsEmpty());
    EXPECT_TRUE(payees.Add(QStringLiteral("acme")));
    EXPECT_TRUE(payees.Add(QStringLiteral("Zeta Ltd")));
    EXPECT_TRUE(payees.Add(QStringLiteral("Bharat Stores")));
    EXPECT_EQ(messages.Messages.last(),
              QStringLiteral("Payee \"Bharat Stores\" has been added successfully."));
    EXPECT_EQ(payees.GetName(), QStringLiteral("Bharat Stores")); // the new row is current
    EXPECT_FALSE(payees.Add(QStringLiteral("ACME")));
    EXPECT_EQ(messages.Messages.last(), QStringLiteral("Payee \"ACME\" has already existed."));
    // Sorting ignores case: "acme" comes before "Bharat Stores".
    EXPECT_EQ(Names(payees), (QStringList{"acme", "Bharat Stores", "Zeta Ltd"}));

    // A second start reads the same list back from the file.
    TdmMain again;
    again.DataModuleCreate();
    TdmPayee reread(again, messages);
    reread.Open();
    EXPECT_EQ(Names(reread), (QStringList{"acme", "Bharat Stores", "Zeta Ltd"}));
}

// When a log is passed, a successful Add reports nothing and a refusal goes to the log with the
// given prefix instead of to messages.
TEST_F(DataLists, PayeeWithALogShowsNothingOnSuccess)
{
    TdmPayee payees(main, messages);
    payees.Open();
    QStringList log;
    const TLogProc logger = [&](const QString &line) { log.append(line); };
    EXPECT_TRUE(payees.Add(QStringLiteral("Acme"), QStringLiteral("Record #1: "), logger));
    EXPECT_FALSE(payees.Add(QStringLiteral("ACME"), QStringLiteral("Record #2: "), logger));
    EXPECT_TRUE(messages.Messages.isEmpty());
    EXPECT_EQ(log, QStringList{QStringLiteral("Record #2: Payee \"ACME\" has already existed.")});
    // A name too long for its column is not dropped in silence.
    EXPECT_FALSE(payees.Add(QString(121, QLatin1Char('x')), QStringLiteral("Record #3: "), logger));
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("Record #3: Payee \""))) << log.last().toStdString();
}

// Apostrophe, percent and underscore are matched as plain characters, not as SQL wildcards, and
// matching ignores case.
TEST_F(DataLists, FilterIsLiteralAndIgnoresCaseAndDeleteActsOnTheShownRow)
{
    TdmPayee payees(main, messages);
    payees.Open();
    for (const char *name : {"O'Brien & Co", "Obrien", "100% Pure", "Percent Stores", "a_b"})
        payees.Add(QString::fromLatin1(name));
    payees.SetFilter(QStringLiteral("o'b"));
    EXPECT_EQ(Names(payees), QStringList{QStringLiteral("O'Brien & Co")});
    payees.SetFilter(QStringLiteral("%"));
    EXPECT_EQ(Names(payees), QStringList{QStringLiteral("100% Pure")});
    payees.SetFilter(QStringLiteral("_"));
    EXPECT_EQ(Names(payees), QStringList{QStringLiteral("a_b")});
    payees.SetFilter(QStringLiteral("STORES"));
    // "STORES" matches only "Percent Stores", which becomes the current row.
    EXPECT_EQ(payees.GetName(), QStringLiteral("Percent Stores"));
    // Delete removes the one shown row, leaving the filtered view empty.
    payees.Delete();
    EXPECT_TRUE(payees.IsEmpty());
    payees.SetFilter(QStringLiteral("no such payee"));
    payees.Delete(); // nothing shown: nothing deleted
    payees.ClearFilter();
    // With the filter cleared, the four remaining names come back in sorted order and the table
    // holds four rows.
    EXPECT_EQ(Names(payees), (QStringList{"100% Pure", "a_b", "O'Brien & Co", "Obrien"}));
    EXPECT_EQ(Rows(main, QStringLiteral("SELECT COUNT(*) FROM VT_CW_PAYEE")).first().first().toInt(), 4);
}

TEST_F(DataLists, UnicodePayeesRoundTrip)
{
    TdmPayee payees(main, messages);
    payees.Open();
    // One hundred twenty copies of a single Devanagari letter are stored and read back through a
    // second connection unchanged.
    const QString devanagari = QString(120, QChar(0x0915));
    EXPECT_TRUE(payees.Add(devanagari));
    TdmMain again;
    again.DataModuleCreate();
    TdmPayee reread(again, messages);
    reread.Open();
    EXPECT_EQ(Names(reread), QStringList{devanagari});
}

// Two addresses are added and one is refused as a duplicate; the text built for a name drops empty
// optional lines.
TEST_F(DataLists, AddressTextHasOptionalLines)
{
    TdmAddress addresses(main, messages);
    addresses.Open();
    TVTDataAddress full{QStringLiteral("Office"),     QStringLiteral("Mr R Kumar"),
                        QStringLiteral("12 MG Road"), QStringLiteral("Second Floor"),
                        QStringLiteral("560001"),     QStringLiteral("Bengaluru"),
                        QStringLiteral("India")};
    TVTDataAddress plain{QStringLiteral("Home"),
                         QStringLiteral("R Kumar"),
                         QStringLiteral("4 Park St"),
                         QString(),
                         QStringLiteral("700016"),
                         QStringLiteral("Kolkata"),
                         QString()};
    addresses.Add(full);
    addresses.Add(plain);
    addresses.Add(plain);
    // Only the duplicate produced a message: successful address adds post none.
    EXPECT_EQ(messages.Messages, QStringList{QStringLiteral("This Address has already existed.")});
    // Lines are joined with CRLF, and the postcode and city share one line with three spaces
    // between them.
    EXPECT_EQ(addresses.GetAddressText(QStringLiteral("Office")),
              QStringLiteral("Mr R Kumar\r\n12 MG Road\r\nSecond Floor\r\n560001   Bengaluru\r\nIndia"));
    // The name lookup ignores case.
    EXPECT_EQ(addresses.GetAddressText(QStringLiteral("home")),
              QStringLiteral("R Kumar\r\n4 Park St\r\n700016   Kolkata"));
    // An unknown name still gives the separators of the lines that are always written, with every
    // field empty.
    EXPECT_EQ(addresses.GetAddressText(QStringLiteral("Nowhere")), QStringLiteral("\r\n\r\n   "));
}

// Follows the default envelope through SetDefault and Delete, then checks that a second connection
// finds no row flagged as default.
TEST_F(DataLists, DefaultEnvelopeFollowsSetDefaultAndDelete)
{
    {
        TdmEnvelope envelopes(main, messages);
        envelopes.Open();
        // A new file already has a default envelope.
        EXPECT_EQ(envelopes.GetDefaultName(), QStringLiteral("Envelope 241 mm x 114 mm"));
        const int defaultColumn = TdmEnvelope::DefaultColumn;
        auto isDefault = [&](const QString &name) {
            for (int row = 0; row < envelopes.GetDataSet().rowCount(); ++row)
                if (envelopes.GetDataSet().Value(row, TdmEnvelope::NameKeyColumn).toString() == name)
                    return envelopes.GetDataSet().Value(row, defaultColumn).toBool();
            return false;
        };
        EXPECT_TRUE(isDefault(QStringLiteral("Envelope 241 mm x 114 mm")));

        envelopes.Add({QStringLiteral("Cheque envelope"), 230, 105, false});
        // The second name differs only in case, so it is refused with the one message counted
        // below.
        envelopes.Add({QStringLiteral("CHEQUE ENVELOPE"), 1, 1, false});
        EXPECT_EQ(messages.Messages.size(), 1);
        TVTDataEnvelope size;
        envelopes.GetEnvelope(QStringLiteral("Cheque envelope"), size);
        EXPECT_EQ(size.Width, 230);
        EXPECT_EQ(size.Height, 105);
        EXPECT_TRUE(size.Landscape); // the column's default
        // An unknown name resets the size to zero and not landscape.
        envelopes.GetEnvelope(QStringLiteral("No such size"), size);
        EXPECT_EQ(size.Width, 0);
        EXPECT_FALSE(size.Landscape);

        envelopes.SetFilter(QStringLiteral("Cheque"));
        // SetDefault acts on the one row the filter shows.
        envelopes.SetDefault();
        envelopes.ClearFilter();
        EXPECT_EQ(envelopes.GetDefaultName(), QStringLiteral("Cheque envelope"));
        EXPECT_TRUE(isDefault(QStringLiteral("Cheque envelope")));
        EXPECT_FALSE(isDefault(QStringLiteral("Envelope 241 mm x 114 mm")));
        // The new default is also written to the VT_CW_SYSTEM row 10001.
        EXPECT_EQ(Rows(main, QStringLiteral("SELECT CCS_VALUE FROM VT_CW_SYSTEM WHERE CCS_ENUM = 10001"))
                      .first()
                      .first(),
                  QVariant(QStringLiteral("7")));

        envelopes.SetFilter(QStringLiteral("Cheque"));
        // Deleting the default envelope leaves no default name.
        envelopes.Delete();
        EXPECT_TRUE(envelopes.GetDefaultName().isEmpty());
    }
    TdmMain again;
    again.DataModuleCreate();
    TdmEnvelope reread(again, messages);
    reread.Open();
    for (int row = 0; row < reread.GetDataSet().rowCount(); ++row)
        EXPECT_FALSE(reread.GetDataSet().Value(row, TdmEnvelope::DefaultColumn).toBool());
}

// Checks the option values of a new file, then that each setter changes the record and the stored
// row at once and that a new connection reads the stored values.
TEST_F(DataLists, OptionsOfANewFileAndWriteThrough)
{
    TVTOptions record;
    TdmOptions options(main, record);
    options.Open();
    EXPECT_TRUE(record.PortraitFeed());
    EXPECT_EQ(record.PrinterOffsetX(), 0);
    EXPECT_EQ(record.PayeePrefix(), QStringLiteral("**"));
    EXPECT_EQ(record.AmountWordingSuffix(), QStringLiteral("**"));
    EXPECT_TRUE(record.AndStyleUK());
    EXPECT_EQ(record.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(record.FontTextHeight(), 14);
    EXPECT_FALSE(record.NoTrailingZeros());
    // The last update check reads as the first day of 2000, so a check is due.
    EXPECT_EQ(options.GetLastUpdateCheck(), DateTimeFromDate(QDate(2000, 1, 1))); // the first check is due
    EXPECT_TRUE(options.FirstPrintPromptPending());

    options.SetPrinterOffsetX(-25);
    // Layout 1 clears PortraitFeed, and long-payee option 1 turns on ShrinkLongPayee.
    options.SetChequeLayout(1);
    options.SetLongPayeeOption(1);
    options.SetPayeePrefix(QStringLiteral("Pay "));
    options.SetFirstPrintPromptShown(45356.5);
    EXPECT_EQ(record.PrinterOffsetX(), -25);
    EXPECT_FALSE(record.PortraitFeed());
    EXPECT_TRUE(record.ShrinkLongPayee());
    EXPECT_FALSE(options.FirstPrintPromptPending());
    // The stored text of both rows is read straight from VT_CW_SYSTEM, in CCS_ENUM order.
    EXPECT_EQ(Rows(main, QStringLiteral("SELECT CCS_VALUE FROM VT_CW_SYSTEM WHERE CCS_ENUM IN (10003, 90002) "
                                        "ORDER BY CCS_ENUM")),
              (QList<QVariantList>{{QStringLiteral("-25")}, {QStringLiteral("45356500000")}}));

    // A new start reads the stored values.
    TdmMain again;
    again.DataModuleCreate();
    TVTOptions reread;
    TdmOptions stored(again, reread);
    stored.Open();
    EXPECT_EQ(reread.PrinterOffsetX(), -25);
    EXPECT_FALSE(reread.PortraitFeed());
    EXPECT_EQ(reread.PayeePrefix(), QStringLiteral("Pay "));
    EXPECT_EQ(stored.GetLongPayeeOption(), 1);
}

// Deleted rows, a null value and non-numeric text are written directly to VT_CW_SYSTEM before
// Open, to check how each one reads.
TEST_F(DataLists, OddStoredValuesReadSafely)
{
    Exec(main, QStringLiteral("DELETE FROM VT_CW_SYSTEM WHERE CCS_ENUM IN (10018, 90002)"));
    Exec(main, QStringLiteral("UPDATE VT_CW_SYSTEM SET CCS_VALUE = NULL WHERE CCS_ENUM = 10005"));
    Exec(main, QStringLiteral("UPDATE VT_CW_SYSTEM SET CCS_VALUE = 'abc' WHERE CCS_ENUM IN (90001, 10003)"));
    Exec(main, QStringLiteral("UPDATE VT_CW_SYSTEM SET CCS_VALUE = '7' WHERE CCS_ENUM = 10015"));
    TVTOptions record;
    TdmOptions options(main, record);
    options.Open();
    EXPECT_TRUE(record.NoTrailingZeros()); // a missing row: its missing value, true
    // Its row was deleted, so the first-print prompt no longer counts as pending.
    EXPECT_FALSE(options.FirstPrintPromptPending());
    EXPECT_EQ(record.PayeePrefix(), QString()); // null text reads empty, not "**"
    EXPECT_EQ(options.GetLastUpdateCheck(), DateTimeFromDate(QDate(2000, 1, 1)));
    EXPECT_EQ(record.PrinterOffsetX(), 0); // not a number: read as missing
    EXPECT_EQ(options.GetLongPayeeOption(), 1);
    // A value too long for its column is refused by the file and reported; memory and record keep
    // what the file holds.
    EXPECT_THROW(options.SetAmountPrefix(QString(101, QLatin1Char('*'))), DataError);
    // After the refused write, both the getter and the record still give "**".
    EXPECT_EQ(options.GetAmountPrefix(), QStringLiteral("**"));
    EXPECT_EQ(record.AmountPrefix(), QStringLiteral("**"));
}
