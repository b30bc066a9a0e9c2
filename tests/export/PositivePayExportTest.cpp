/*
 * Exports due cheques of one account to a Positive Pay CSV or XLSX report and checks both the file
 * and the marks left in the data file. The fixture builds a fresh data file holding one account
 * and four cheques. Refusal turns a thrown Error into its message, so each failure case is checked
 * by its text. Every failing path is expected to leave no new file, no changed earlier file and no
 * cheque marked as reported. The last test covers a competing uncommitted change that commits
 * while the report is being made.
 */
#include "../data/DataStoreFixture.h"
#include "ReadBack.h"

#include "data/AccountList.h"
#include "export/PositivePayExport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// A data file with one account and three cheques due for report, and a folder for the reports.
class PositivePayExportTest : public ::testing::Test
{
protected:
    // Four cheques are inserted. With the default selection only 000101, 000103 and 000104 are
    // expected in a report; 000102 at 1000 appears only when the selection sets All. The payees
    // test formula-like text, commas, quotes and a leading minus sign.
    PositivePayExportTest()
    {
        main.DataModuleCreate();
        account.Number = QStringLiteral("000123456789");
        account.Name = QStringLiteral("Current");
        account.BankId = 1;
        account.Ifsc = QStringLiteral("SBIN0001234");
        account.Micr = QStringLiteral("011002003");
        account.ShortNumber = QStringLiteral("004567");
        account.TransactionCode = QStringLiteral("11");
        account.Id = AccountList(main).Add(account);
        Row(QStringLiteral("000101"), QStringLiteral("75000"), QStringLiteral("2025-04-01"),
            QStringLiteral("=cmd|' /C calc'!A0"));
        Row(QStringLiteral("000102"), QStringLiteral("1000"), QStringLiteral("2025-04-02"),
            QStringLiteral("Below Threshold"));
        Row(QStringLiteral("000103"), QStringLiteral("250000.5"), QStringLiteral("2025-04-03"),
            QStringLiteral("Mehta, \"Raj\" & Co"));
        Row(QStringLiteral("000104"), QStringLiteral("1000000"), QStringLiteral("2025-04-30"),
            QStringLiteral("-Minus Traders"));
    }

    void Row(const QString &number, const QString &amount, const QString &date, const QString &payee)
    {
        // Each insert commits in its own transaction, so every cheque is stored before any export
        // starts.
        Transaction unit(main);
        FbStatement &query = main.ibcqueDB();
        query.SetSQL(QStringLiteral("INSERT INTO VT_CW_TRANSACTION (CCT_ACCOUNT, CCT_CHEQUE_NO, CCT_AMOUNT, "
                                    "CCT_DATE, CCT_PAYEE) VALUES (:ACCOUNT, :NO, :AMOUNT, :DATE, :PAYEE)"));
        query.SetParam(QStringLiteral("ACCOUNT"), account.Id);
        query.SetParam(QStringLiteral("NO"), number);
        // The amount goes in as text such as "250000.5", and the report is expected to show it
        // with two decimals as 250000.50.
        query.SetParam(QStringLiteral("AMOUNT"), amount);
        query.SetParam(QStringLiteral("DATE"), date);
        query.SetParam(QStringLiteral("PAYEE"), payee);
        query.Execute();
        unit.Commit();
    }

    QStringList FolderFiles() const
    {
        // Hidden files are listed too, so a temporary file left behind by a failed or partial
        // write would show up in the listing.
        return QDir(reports.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QString Refusal(const QString &fileName, bool full = false, const PositivePaySelection &selection = {})
    {
        try {
            ExportPositivePay(main, account, selection, fileName, full);
        } catch (const Error &e) {
            return e.Message();
        }
        // A sentinel that no refusal message matches, so a test that expected an error fails with
        // readable text when the report was written instead.
        return QStringLiteral("<written>");
    }

    // Members are built in declaration order, so the data folder exists before main and is
    // destroyed after it.
    TempDataFolder folder;
    QTemporaryDir reports;
    TdmMain main;
    Account account;
};

} // namespace

TEST_F(PositivePayExportTest, ACsvReportHoldsTheDueChequesAndMarksThem)
{
    const QString path = reports.filePath(QStringLiteral("pps.csv"));
    const QDateTime before = QDateTime::currentDateTime();
    // Three cheques are reported. Serial numbers run 1 to 3 even though 000102 is skipped, and
    // dates read dd-MM-yyyy. The formula-like and minus-led payees get a leading apostrophe, and
    // the payee with a comma and quotes is quoted with its quotes doubled.
    EXPECT_EQ(ExportPositivePay(main, account, {}, path, false), 3);
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_EQ(FileBytes(path),
              QByteArray("Serial Number,Account Number,Cheque Number,Cheque Date,Cheque Amount,"
                         "Beneficiary Name\r\n"
                         "1,000123456789,000101,01-04-2025,75000.00,'=cmd|' /C calc'!A0\r\n"
                         "2,000123456789,000103,03-04-2025,250000.50,"
                         "\"Mehta, \"\"Raj\"\" & Co\"\r\n"
                         "3,000123456789,000104,30-04-2025,1000000.00,'-Minus Traders\r\n"));
    EXPECT_EQ(ReportedCheques(main), (QStringList{"000101", "000103", "000104"}));
    // One moment for the whole report, the moment it was made.
    const QVariantList marks =
        Rows(main, QStringLiteral("SELECT MIN(CCT_PPS_EXPORTED), MAX(CCT_PPS_EXPORTED) "
                                  "FROM VT_CW_TRANSACTION"))
            .first();
    // MIN and MAX skip NULL, so the unreported 000102 does not affect the result; equal values
    // show that all three marks share one timestamp.
    EXPECT_EQ(marks.at(0), marks.at(1));
    EXPECT_GE(marks.at(0).toDateTime(), before);
    EXPECT_LE(marks.at(0).toDateTime(), after);
    EXPECT_EQ(FolderFiles(), QStringList{"pps.csv"});

    // Nothing is left to report: no file, nothing more marked.
    const QString again = reports.filePath(QStringLiteral("again.csv"));
    // An export with nothing due returns 0 and creates no empty file.
    EXPECT_EQ(ExportPositivePay(main, account, {}, again, false), 0);
    EXPECT_FALSE(QFile::exists(again));
}

TEST_F(PositivePayExportTest, AFullXlsxReportKeepsNumbersWithLeadingZerosAsText)
{
    const QString path = reports.filePath(QStringLiteral("PPS.XLSX"));
    PositivePaySelection selection;
    selection.To = QDate(2025, 4, 2);
    selection.All = true;
    // To 2025-04-02 with All set takes 000101 and the below-threshold 000102. The full flag adds
    // the MICR, transaction code, short number and IFSC columns.
    EXPECT_EQ(ExportPositivePay(main, account, selection, path, true), 2);
    const QMap<QString, XlsxCell> cells = XlsxCells(path);
    const QStringList headings = {
        "Serial Number",    "Account Number", "Cheque Number",    "Cheque Date",          "Cheque Amount",
        "Beneficiary Name", "MICR Code",      "Transaction Code", "Short Account Number", "IFSC"};
    const QList<QList<XlsxCell>> rows = {
        {{"number", "1", ""},
         {"text", "000123456789", ""},
         {"text", "000101", ""},
         {"text", "01-04-2025", ""},
         {"number", "75000", "0.00"},
         {"text", "=cmd|' /C calc'!A0", ""},
         {"text", "011002003", ""},
         {"text", "11", ""},
         {"text", "004567", ""},
         {"text", "SBIN0001234", ""}},
        {{"number", "2", ""},
         {"text", "000123456789", ""},
         {"text", "000102", ""},
         {"text", "02-04-2025", ""},
         {"number", "1000", "0.00"},
         {"text", "Below Threshold", ""},
         {"text", "011002003", ""},
         {"text", "11", ""},
         {"text", "004567", ""},
         {"text", "SBIN0001234", ""}},
    };
    // Ten headings times three rows (heading row plus two data rows) gives 30 cells, so any stray
    // extra cell fails the test.
    EXPECT_EQ(cells.size(), headings.size() * (rows.size() + 1));
    for (int column = 0; column < headings.size(); ++column) {
        // 'A' plus the column index gives the letters A to J for ten columns; this shortcut only
        // works for single-letter columns, so at most 26.
        const QString letter = QChar(QLatin1Char('A').unicode() + column);
        EXPECT_EQ(cells.value(letter + QLatin1Char('1')), (XlsxCell{"text", headings.at(column), ""}));
        for (int row = 0; row < rows.size(); ++row) {
            const QString ref = letter + QString::number(row + 2);
            const XlsxCell cell = cells.value(ref);
            // Only the serial number and the amount are numbers; the amount keeps the value 75000
            // and gets a 0.00 format, while every code with leading zeros stays text.
            EXPECT_EQ(cell, rows.at(row).at(column))
                << ref.toStdString() << ": " << cell.Kind.toStdString() << " " << cell.Value.toStdString();
        }
    }
    EXPECT_EQ(ReportedCheques(main), (QStringList{"000101", "000102"}));
}

TEST_F(PositivePayExportTest, AReportThatCannotBeWrittenMarksNothingAndLeavesNoFile)
{
    QFile existing(reports.filePath(QStringLiteral("sent.csv")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("an earlier report");
    existing.close();
    const QString shownFolder = QDir::toNativeSeparators(reports.path());
    const struct
    {
        const char *name;
        QString fileName;
        bool full;
        // Matching uses startsWith, so any operating system reason after the colon is not
        // compared.
        QString refusal;
    } cases[] = {
        {"a folder that does not exist", reports.filePath(QStringLiteral("missing/pps.csv")), false,
         QStringLiteral("The report cannot be written to %1/missing/pps.csv: ").arg(shownFolder)},
        {"a folder that does not exist, xlsx", reports.filePath(QStringLiteral("missing/pps.xlsx")), false,
         QStringLiteral("The report cannot be written to %1/missing/pps.xlsx: ").arg(shownFolder)},
        {"an earlier report of that name", existing.fileName(), false,
         QStringLiteral("%1/sent.csv exists already: choose a new name, so that no earlier report is lost.")
             .arg(shownFolder)},
        {"a folder of that name", reports.filePath(QStringLiteral("dir.csv")), false,
         QStringLiteral("%1/dir.csv exists already").arg(shownFolder)},
        {"neither format", reports.filePath(QStringLiteral("pps.txt")), false,
         QStringLiteral("%1/pps.txt is neither a .csv nor an .xlsx file: the name's extension chooses the "
                        "format.")
             .arg(shownFolder)},
        {"no extension", reports.filePath(QStringLiteral("csv")), false,
         QStringLiteral("%1/csv is neither a .csv nor an .xlsx file").arg(shownFolder)},
    };
    // The folder is made after the cases are built but before the loop, so the "folder of that
    // name" case meets a directory rather than a file.
    ASSERT_TRUE(QDir(reports.path()).mkdir(QStringLiteral("dir.csv")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString refusal = Refusal(c.fileName, c.full);
        EXPECT_TRUE(refusal.startsWith(c.refusal)) << refusal.toStdString();
        EXPECT_EQ(ReportedCheques(main), QStringList());
        // Each case must leave only the earlier report, with its bytes unchanged, and mark
        // nothing.
        EXPECT_EQ(FolderFiles(), QStringList{"sent.csv"});
        EXPECT_EQ(FileBytes(existing.fileName()), QByteArray("an earlier report"));
    }

    // A full report needs every code of the account.
    account.Micr.clear();
    account.Ifsc.clear();
    // The codes are read from the account object passed to the export. With both missing, the
    // message names each one and uses "them".
    EXPECT_EQ(
        Refusal(reports.filePath(QStringLiteral("full.csv")), true),
        QStringLiteral("The account 000123456789 has no MICR code, IFSC, which the full report needs: add "
                       "them to the account first."));
    account.Ifsc = QStringLiteral("SBIN0001234");
    // With only the MICR code missing, the wording switches to the singular "add it".
    EXPECT_TRUE(
        Refusal(reports.filePath(QStringLiteral("full.csv")), true).contains(QStringLiteral("add it")));
    EXPECT_EQ(ReportedCheques(main), QStringList());
    EXPECT_EQ(FolderFiles(), QStringList{"sent.csv"});
}

TEST_F(PositivePayExportTest, ACheckThatAnotherProgramWinsLeavesNoFileAndNoMark)
{
    // Another program voids a due cheque and holds the change uncommitted while the report is made;
    // when it commits, the report must not go out with that cheque in it.
    QString refusal;
    {
        // LateCommit holds the change uncommitted until it goes out of scope. Changed being 1
        // confirms the update matched exactly one cheque.
        LateCommit otherProgram(
            QStringLiteral("UPDATE VT_CW_TRANSACTION SET CCT_VOIDED = 'Y' WHERE CCT_CHEQUE_NO = '000104'"));
        ASSERT_EQ(otherProgram.Changed, 1);
        // The export runs while the other change is still pending, so it must detect the conflict
        // and refuse instead of reporting the voided cheque.
        refusal = Refusal(reports.filePath(QStringLiteral("pps.csv")));
    }
    EXPECT_TRUE(refusal.contains(QStringLiteral("nothing was reported"))) << refusal.toStdString();
    EXPECT_EQ(ReportedCheques(main), QStringList());
    EXPECT_EQ(FolderFiles(), QStringList());

    // Made again, the report holds the cheques still due.
    EXPECT_EQ(ExportPositivePay(main, account, {}, reports.filePath(QStringLiteral("pps.csv")), false), 2);
    EXPECT_EQ(ReportedCheques(main), (QStringList{"000101", "000103"}));
}

TEST(PositivePayFormat, TheExtensionChoosesTheFormat)
{
    // The last extension alone decides, and case does not matter. A bare "xlsx" has no extension,
    // and ".xls" is not accepted.
    EXPECT_EQ(PositivePayFormatOf(QStringLiteral("a.csv")), PositivePayFormat::Csv);
    EXPECT_EQ(PositivePayFormatOf(QStringLiteral("/x/a.b.CSV")), PositivePayFormat::Csv);
    EXPECT_EQ(PositivePayFormatOf(QStringLiteral("a.xlsx")), PositivePayFormat::Xlsx);
    EXPECT_EQ(PositivePayFormatOf(QStringLiteral("a.Xlsx")), PositivePayFormat::Xlsx);
    EXPECT_EQ(PositivePayFormatOf(QStringLiteral("a.xls")), std::nullopt);
    EXPECT_EQ(PositivePayFormatOf(QStringLiteral("a.csv.txt")), std::nullopt);
    EXPECT_EQ(PositivePayFormatOf(QStringLiteral("xlsx")), std::nullopt);
}
