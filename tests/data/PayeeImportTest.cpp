/*
 * Tests TdmPayee's import of delimited text files of payees. The fixture writes each content to a
 * fresh file in a temporary data folder, runs ImportFromFile while collecting the log lines it
 * reports, and reads the names back from the store's data set. Records are numbered from 1,
 * starting after the heading line, and a completed import ends its log with Total, Imported and
 * Skipped lines. Cases cover rejections per record, length and quoting, bytes that are not UTF-8,
 * reader errors that stop the import partway, a UTF-16 file, and a progress callback that can stop
 * the import and must leave the earlier records committed.
 */
#include "DataStoreFixture.h"
#include "data/VTDataPayee.h"
#include "data/VTDelimitedReader.h"

#include <QDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class PayeeImport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The data module is created before Open. payees is already constructed, as a member, but
        // it is opened only once the data file exists.
        main.DataModuleCreate();
        payees.Open();
    }

    // Imports a file with this content; the log lines.
    QStringList Import(const QByteArray &content)
    {
        // ++files gives each import in a test its own file name.
        const QString name = folder.WriteFile(QStringLiteral("payees%1.txt").arg(++files), content);
        QStringList log;
        payees.ImportFromFile(name, [&](const QString &line) { log.append(line); });
        return log;
    }

    QStringList Names()
    {
        QStringList names;
        // Reads column 0 of every row, in the data set's own order. One test checks that order
        // against a sorted copy.
        for (int row = 0; row < payees.GetDataSet().rowCount(); ++row)
            names.append(payees.GetDataSet().Value(row, 0).toString());
        return names;
    }

    TempDataFolder folder;
    TdmMain main;
    // Collects any message-box text the store would show, so a test can assert that an import
    // shows none.
    RecordingMessages messages;
    TdmPayee payees{main, messages};
    int files = 0;
};

// The whole log of an import that found no records.
const QStringList Nothing = {QStringLiteral("Total: 0"), QStringLiteral("Imported: 0"),
                             QStringLiteral("Skipped: 0")};

} // namespace

TEST_F(PayeeImport, EmptyFileOrHeadingOnlyCountsNothing)
{
    // Both an empty file and a file with only a heading count no records at all.
    EXPECT_EQ(Import(""), Nothing);
    EXPECT_EQ(Import("Payee\r\n"), Nothing);
}

TEST_F(PayeeImport, NewExistingAndEmptyRecordsAreLoggedAndCounted)
{
    payees.Add(QStringLiteral("Acme Traders"));
    messages.Messages.clear();
    // With two columns, Zenith Ltd is record 1 and is imported. "ACME TRADERS" is record 2 and
    // matches the existing "Acme Traders" in spite of the case. The spaces of record 3 count as
    // empty. The empty string in the log separates the per-record lines from the summary.
    const QStringList log = Import("Payee\tCity\nZenith Ltd\tPune\nACME TRADERS\tDelhi\n  \tAgra\n");
    EXPECT_EQ(log, (QStringList{QStringLiteral("Record #2: Payee \"ACME TRADERS\" has already existed."),
                                QStringLiteral("Record #3: Payee cannot be empty. "), QString(),
                                QStringLiteral("Total: 3"), QStringLiteral("Imported: 1"),
                                QStringLiteral("Skipped: 2")}));
    EXPECT_TRUE(messages.Messages.isEmpty()); // the import logs; it shows no message boxes
    // The existing payee keeps its own spelling, and no second Acme is added.
    EXPECT_EQ(Names(), (QStringList{"Acme Traders", "Zenith Ltd"}));
}

TEST_F(PayeeImport, LengthLimitAndValuesAsQuoted)
{
    // The 120 letters, padded with spaces, are trimmed and accepted at the limit. The 121 letters
    // of record 2 are refused.
    const QByteArray exact(120, 'a');
    const QByteArray over(121, 'b');
    // Record 3's doubled quotes become one quote each. Records 4 and 5 are quoted, so the reader
    // accepts their tab and line break, and it is the payee check that refuses them.
    const QStringList log = Import("Payee\n  " + exact + "   \n" + over +
                                   "\n\"Say \"\"quoted\"\"\"\n\"Tab\there\"\n\"Line\nbreak\"\n");
    EXPECT_EQ(log.first(), QStringLiteral("Record #2: Payee cannot be more than 120 characters. "));
    // A line break or tab would split the name in every list; it is refused as the batch does.
    EXPECT_EQ(log.mid(1, 2),
              (QStringList{QStringLiteral("Record #4: The payee cannot hold line breaks or tabs. "),
                           QStringLiteral("Record #5: The payee cannot hold line breaks or tabs. ")}));
    // The skipped records are 2, 4 and 5.
    EXPECT_EQ(log.last(), QStringLiteral("Skipped: 3"));
    EXPECT_TRUE(Names().contains(QString::fromLatin1(exact)));
    EXPECT_TRUE(Names().contains(QStringLiteral("Say \"quoted\"")));
}

TEST_F(PayeeImport, BytesThatAreNotUtf8AreReportedWithTheirRecord)
{
    // A bad byte inside a name, and a character cut off by the end of the file.
    const QStringList log = Import("Payee\nCaf\xe9 Noir\nAcme\nCaf\xc3");
    // Acme, record 2, between the two bad records is still imported, so a bad record does not stop
    // the records after it.
    EXPECT_EQ(log.mid(0, 2),
              (QStringList{QStringLiteral("Record #1: The payee holds bytes that are not UTF-8 text. "),
                           QStringLiteral("Record #3: The payee holds bytes that are not UTF-8 text. ")}));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Acme")});
    // A whole character at the end is kept.
    Import("Payee\nCaf\xc3\xa9");
    EXPECT_TRUE(Names().contains(QStringLiteral("Caf\u00e9")));
}

TEST_F(PayeeImport, ColumnNameMatchesExactly)
{
    // The heading does not match "Payee" exactly, so every record has an empty payee and is
    // skipped.
    const QStringList log = Import("payee\nAcme\nZenith\n");
    EXPECT_EQ(log.mid(0, 2), (QStringList{QStringLiteral("Record #1: Payee cannot be empty. "),
                                          QStringLiteral("Record #2: Payee cannot be empty. ")}));
    EXPECT_TRUE(Names().isEmpty());
}

TEST_F(PayeeImport, BlankLinesDependOnTheNumberOfColumns)
{
    // With one column, a blank line is record 2 with an empty payee, not an error.
    EXPECT_EQ(Import("Payee\nAcme\n\nZenith\n").first(),
              QStringLiteral("Record #2: Payee cannot be empty. "));
    try {
        // With two columns, a blank line has the wrong number of fields. The reader's
        // DelimitedReaderError passes out of ImportFromFile uncaught.
        Import("Payee\tCity\nOmega\tPune\n\nSigma\tGoa\n");
        FAIL() << "read past a blank line";
    } catch (const DelimitedReaderError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Wrong number of fields."))) << e.what();
    }
    // Records added before the error are not rolled back.
    EXPECT_TRUE(Names().contains(QStringLiteral("Omega"))); // added before the error stays
}

TEST_F(PayeeImport, InvalidCharacterStopsAtItsRecord)
{
    try {
        // The control byte in record 3 stops the reader there. First stays imported, and Third is
        // never read.
        Import(QByteArray("Payee\nFirst\nSec\x01ond\nThird\n"));
        FAIL() << "read an invalid character";
    } catch (const DelimitedReaderError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Invalid character (HexCode = 00000001)")))
            << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Record #: 3"))) << e.what();
    }
    EXPECT_EQ(Names(), QStringList{QStringLiteral("First")});
}

TEST_F(PayeeImport, Utf16FileWithByteOrderMark)
{
    const QString text = QStringLiteral("Payee\r\n") + QString(3, QChar(0x0915)) + QStringLiteral("\r\n");
    QByteArray bytes("\xFF\xFE", 2);
    // The byte-order mark is followed by the string's 16-bit units, two bytes each. The import
    // must take the encoding from the mark to read the name.
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    EXPECT_EQ(Import(bytes).last(), QStringLiteral("Skipped: 0"));
    EXPECT_EQ(Names(), QStringList{QString(3, QChar(0x0915))});
}

TEST_F(PayeeImport, ProgressAfterEachRecordAndAStopKeepEverythingReadBefore)
{
    // Record 5 repeats record 2 inside the first chunk; record 7 is empty.
    QByteArray content("Payee\n");
    // 600 records: record 5 repeats "Name 2", and record 7 is blank, which is an empty payee in a
    // file with one column. Among the first 400 records these are the only two skipped.
    for (int i = 1; i <= 600; ++i)
        content += i == 5   ? QByteArray("Name 2\n")
                   : i == 7 ? QByteArray("\n")
                            : "Name " + QByteArray::number(i) + "\n";
    const QString file = folder.WriteFile(QStringLiteral("many.txt"), content);

    QList<ImportProgress> told;
    QStringList log;
    payees.ImportFromFile(
        file, [&](const QString &line) { log.append(line); },
        [&](const ImportProgress &progress) {
            told.append(progress);
            // The callback's result decides whether the import goes on. Returning false once read
            // reaches 400 stops it after record 400, which is why exactly 400 reports arrive.
            return progress.read < 400;
        });
    ASSERT_EQ(told.size(), 400);
    for (int i = 0; i < told.size(); ++i) {
        EXPECT_EQ(told[i].read, i + 1);
        // Every record is counted as added or skipped before its report, so the two counts
        // together equal read in each report.
        EXPECT_EQ(told[i].added + told[i].skipped, i + 1);
    }
    EXPECT_EQ(told.last().skipped, 2);
    // Total counts the records read before the stop, 400 and not the file's 600. 400 records less
    // the two skipped gives Imported 398.
    EXPECT_EQ(log.mid(log.size() - 5),
              (QStringList{QString(), QStringLiteral("The import was stopped after record #400."),
                           QStringLiteral("Total: 400"), QStringLiteral("Imported: 398"),
                           QStringLiteral("Skipped: 2")}));

    // Committed, as another connection sees, and listed in order.
    FbDatabase other;
    // A separate connection counts 398 rows, so the records read before the stop were committed
    // and not left in an open transaction.
    other.Connect(folder.File(), QStringLiteral("sysdba"), QString());
    FbStatement count(other);
    count.SetSQL(QStringLiteral("SELECT COUNT(*) FROM VT_CW_PAYEE"));
    count.Open();
    ASSERT_TRUE(count.Next());
    EXPECT_EQ(count.Field(0).toInt(), 398);
    count.Close();
    other.Commit();
    QStringList sorted = Names();
    // The data set must already be in ListModel::KeyLess order, since it equals its sorted copy.
    std::sort(sorted.begin(), sorted.end(), ListModel::KeyLess);
    EXPECT_EQ(Names(), sorted);
    EXPECT_EQ(Names().size(), 398);

    // The same file again adds only what is missing.
    log = Import(content);
    // On the second run the 398 names already stored, the repeated Name 2 and the blank record
    // make 400 skipped. Records 401 to 600 are new, giving 200 imported and 598 names in all.
    EXPECT_EQ(log.mid(log.size() - 3),
              (QStringList{QStringLiteral("Total: 600"), QStringLiteral("Imported: 200"),
                           QStringLiteral("Skipped: 400")}));
    EXPECT_EQ(Names().size(), 598);
}
