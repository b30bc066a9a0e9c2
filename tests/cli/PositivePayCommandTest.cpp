/*
 * Tests the "pps" subcommand, which writes a Positive Pay report of one account's cheques to a
 * .csv or .xlsx file, chosen by the file's extension, and records which cheques it has reported.
 * Before each test the PpsCommand fixture builds a data file with one account and three cheques.
 * Each test then runs vtcheque on that folder and reads the results back through FileBytes,
 * XlsxCells and Reported. Cheques already reported are left out of later runs unless --all is
 * given. When a run is refused or fails, no file is written and nothing is recorded.
 */
#include "../data/DataStoreFixture.h"
#include "../export/ReadBack.h"
#include "CliRun.h"
#include "data/AccountList.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A data folder whose file has an account with two cheques due for report and one below its
// threshold.
class PpsCommand : public ::testing::Test
{
protected:
    PpsCommand()
    {
        TdmMain main;
        main.DataModuleCreate();
        Account account;
        account.Number = QStringLiteral("0042");
        account.Name = QStringLiteral("Savings");
        account.BankId = 1;
        const int64_t id = AccountList(main).Add(account);
        // Each string is spliced into the INSERT as raw SQL values: the cheque number, amount,
        // date and payee.
        for (const char *row :
             {"'000201', 50000, '2025-07-01', 'Asha'", "'000202', 120000.5, '2025-07-09', '@Rao'",
              "'000203', 49999, '2025-07-10', 'Small'"})
            Exec(main,
                 QStringLiteral("INSERT INTO VT_CW_TRANSACTION (CCT_ACCOUNT, CCT_CHEQUE_NO, CCT_AMOUNT, "
                                "CCT_DATE, CCT_PAYEE) VALUES (%1, %2)")
                     .arg(id)
                     .arg(QLatin1String(row)));
    }

    // Gives a path inside the fixture's data folder.
    QString File(const char *name) const { return QDir(data.Path()).filePath(QLatin1String(name)); }

    // Opens the data file again so that it sees what the child process recorded.
    QStringList Reported()
    {
        TdmMain main;
        main.DataModuleCreate();
        return ReportedCheques(main);
    }

    TempDataFolder data;
};

} // namespace

TEST_F(PpsCommand, ReportsTheDueChequesOnceAndSaysSo)
{
    const QString csv = File("july.csv");
    CliRun run = Vtcheque({"pps", "--account", "0042", "--out", csv}, data.Path());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(
        run.out,
        QStringLiteral("Reported 2 cheques of account 0042 in %1.\n").arg(QDir::toNativeSeparators(csv)));
    // Lines end with CRLF, dates are written as dd-mm-yyyy, and amounts have two decimals. The
    // payee "@Rao" is written with a leading apostrophe. Cheque 000203, for 49999, is not
    // included.
    EXPECT_EQ(FileBytes(csv),
              QByteArray("Serial Number,Account Number,Cheque Number,Cheque Date,Cheque Amount,"
                         "Beneficiary Name\r\n"
                         "1,0042,000201,01-07-2025,50000.00,Asha\r\n"
                         "2,0042,000202,09-07-2025,120000.50,'@Rao\r\n"));
    EXPECT_EQ(Reported(), (QStringList{"000201", "000202"}));

    // Nothing left: said, no file, the status of a command that did its work.
    const QString again = File("again.csv");
    // With nothing left to report, the command still ends with status 0, prints a message and
    // writes no file.
    run = Vtcheque({"pps", "--account", "0042", "--out", again}, data.Path());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out,
              QStringLiteral("No cheque of account 0042 is left to report for Positive Pay; no file was "
                             "written.\n"));
    EXPECT_FALSE(QFile::exists(again));

    // All of one day, as a workbook, whatever was reported before.
    const QString xlsx = File("ninth.xlsx");
    // --all brings back 000202, which was already reported. With this range, 000203 for 49999 is
    // reported as well.
    run = Vtcheque(
        {"pps", "--account", "0042", "--from", "2025-07-09", "--to", "2025-07-10", "--all", "--out", xlsx},
        data.Path());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("Reported 2 cheques"))) << run.out.toStdString();
    const QMap<QString, XlsxCell> cells = XlsxCells(xlsx);
    // Cheque numbers are stored as text, which keeps their leading zeros. The payee is stored as
    // plain text with no apostrophe, and the amount as a number formatted "0.00".
    EXPECT_EQ(cells.value(QStringLiteral("C2")), (XlsxCell{"text", "000202", ""}));
    EXPECT_EQ(cells.value(QStringLiteral("F2")), (XlsxCell{"text", "@Rao", ""}));
    EXPECT_EQ(cells.value(QStringLiteral("C3")), (XlsxCell{"text", "000203", ""}));
    EXPECT_EQ(cells.value(QStringLiteral("E3")), (XlsxCell{"number", "49999", "0.00"}));
    // Only two data rows follow the header.
    EXPECT_FALSE(cells.contains(QStringLiteral("A4")));
    EXPECT_EQ(Reported(), (QStringList{"000201", "000202", "000203"}));
}

TEST_F(PpsCommand, WrongArgumentsAndUnwritableFilesReportNothing)
{
    // An empty old.csv lets a case check that an existing report is never overwritten.
    QFile existing(File("old.csv"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    const QString out = File("pps.csv");
    const struct
    {
        QStringList args;
        int status;
        QString says;
    } cases[] = {
        {{"pps", "--out", out}, 2, "vtcheque pps: --account is required\n"},
        {{"pps", "--account", "0042"}, 2, "vtcheque pps: --out is required\n"},
        {{"pps", "--account", "0042", "--out", File("pps.pdf")},
         2,
         QStringLiteral(
             "vtcheque pps: %1 is neither a .csv nor an .xlsx file: the name's extension chooses the "
             "format.\n")
             .arg(QDir::toNativeSeparators(File("pps.pdf")))},
        {{"pps", "--account", "0042", "--out", existing.fileName()},
         2,
         QStringLiteral(
             "vtcheque pps: %1 exists already: choose a new name, so that no earlier report is lost.\n")
             .arg(QDir::toNativeSeparators(existing.fileName()))},
        {{"pps", "--account", "0042", "--from", "1/7/2025", "--out", out},
         2,
         "vtcheque pps: --from \"1/7/2025\" is not a date: use YYYY-MM-DD\n"},
        {{"pps", "--account", "0042", "--to", "2025-02-30", "--out", out},
         2,
         "vtcheque pps: --to \"2025-02-30\" is not a date: use YYYY-MM-DD\n"},
        {{"pps", "--account", "0042", "--from", "2025-07-02", "--to", "2025-07-01", "--out", out},
         2,
         "vtcheque pps: --from is after --to\n"},
        {{"pps", "--account", "42", "--out", out}, 2, "vtcheque pps: no account is numbered \"42\"\n"},
        {{"pps", "--account", "0042", "--full", "--out", out},
         2,
         "vtcheque pps: The account 0042 has no MICR code, transaction code, short account number, IFSC, "
         "which "
         "the full report needs: add them to the account first.\n"},
        {{"pps", "--account", "0042", "--out", File("missing/pps.csv")},
         1,
         QStringLiteral("vtcheque pps: The report cannot be written to %1: ")
             .arg(QDir::toNativeSeparators(File("missing/pps.csv")))},
        {{"pps", "--account", "0042", "--out", out, "extra"}, 2, "vtcheque pps: "},
    };
    for (const auto &c : cases) {
        // Labels every failure with the arguments of its case.
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = Vtcheque(c.args, data.Path());
        EXPECT_EQ(run.status, c.status);
        // The checks use startsWith, so messages that end in a system's reason still match.
        EXPECT_TRUE(run.err.startsWith(c.says)) << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
        EXPECT_FALSE(QFile::exists(out));
    }
    // No case, refused or failed, recorded any cheque as reported.
    EXPECT_EQ(Reported(), QStringList());
    // The trailing "*" also catches any file whose name runs past the extension, so leftovers from
    // a write are counted too.
    EXPECT_EQ(QDir(data.Path()).entryList({QStringLiteral("*.csv*"), QStringLiteral("*.pdf*")}, QDir::Files),
              QStringList{"old.csv"});

    const CliRun help = Vtcheque({"pps", "--help"}, data.Path());
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: vtcheque pps --account NUMBER")))
        << help.out.toStdString();
    EXPECT_TRUE(Vtcheque({"--help"}).out.contains(QStringLiteral("  pps ")));
}
