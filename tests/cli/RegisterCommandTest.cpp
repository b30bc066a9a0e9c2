/*
 * Drives the vtcheque command against a temporary data folder and checks its exit status, its
 * output, the PDFs it writes and the register rows it leaves in the data file. AccountFolder seeds
 * two accounts with cheque books once. Each later look at the file goes through WithFile, which
 * points the data module at the folder through VANTREL_DATA_DIR, opens it, runs the given work and
 * clears the variable. Run hands the tool the same folder path, so the tool and the test share one
 * file. In the refusal tables each case expects exit status 1 or 2, and the tests check that
 * nothing was written or recorded.
 */
#include "../data/DataStoreFixture.h"
#include "CliRun.h"
#include "PdfReadBack.h"
#include "batch/BatchAccounts.h"
#include "data/AccountList.h"
#include "data/ChequeRegister.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

// Shown as text when a check fails.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// A data folder whose file holds account SB-1 at State Bank of India with the leaves 000101-000105
// and 000201-000210, and account CA-2 at Abhyudaya Co-operative Bank whose printer offsets are its own. Each
// look into the file opens it afresh, as another program would.
class AccountFolder
{
public:
    // All seeding runs inside one WithFile, so a single module instance writes both accounts and
    // their three books. The first savings book comes from AddSavingsAccount and the second,
    // 000201-000210, from AddBook here. savingsId is kept for tests that record rows through
    // ChequeRegister directly.
    AccountFolder()
    {
        WithFile([&](TdmMain &main) {
            savingsId = AddSavingsAccount(main, QStringLiteral("000101"), QStringLiteral("000105"));
            AccountList accounts(main);
            accounts.AddBook(
                {0, savingsId, QStringLiteral("000201"), QStringLiteral("000210"), QDate(2025, 4, 1)});
            Account current;
            current.Number = QStringLiteral("CA-2");
            current.Name = QStringLiteral("Current");
            // CA-2 gets an explicit bank and a horizontal printer offset of 150 with no vertical
            // one. AnAccountsOwnOffsetsMoveItsCheques relies on this to see its cheque move right
            // but not up or down.
            current.BankId = 31;
            current.PrinterOffsetX = 150;
            current.PrinterOffsetY = 0;
            const int64_t currentId = accounts.Add(current);
            accounts.AddBook(
                {0, currentId, QStringLiteral("000001"), QStringLiteral("000050"), QDate(2025, 4, 1)});
        });
    }

    // The variable must be set before DataModuleCreate so the module opens the file in this
    // folder, and it is removed once the work returns so nothing later in the test process
    // inherits it. A new TdmMain on each call means every look reads what the tool last wrote.
    void WithFile(const std::function<void(TdmMain &)> &work) const
    {
        qputenv("VANTREL_DATA_DIR", QFile::encodeName(dir.path()));
        TdmMain main;
        main.DataModuleCreate();
        work(main);
        qunsetenv("VANTREL_DATA_DIR");
    }

    // An empty filter returns every row of every account. Tests index the result by position, so
    // they depend on the order that ChequeRegister::Rows returns.
    QVector<RegisterRow> Rows(const RegisterFilter &filter = {}) const
    {
        QVector<RegisterRow> rows;
        WithFile([&](TdmMain &main) { rows = ChequeRegister(main).Rows(filter); });
        return rows;
    }

    // Sorted, so a comparison holds whatever order the rows come in, for example leaves taken by
    // two processes racing.
    QStringList Leaves() const
    {
        QStringList leaves;
        for (const RegisterRow &row : Rows())
            leaves.append(row.Leaf);
        leaves.sort();
        return leaves;
    }

    // Runs the tool with the folder path and collects its exit status, standard output and
    // standard error into a CliRun.
    CliRun Run(const QStringList &args) const { return Vtcheque(args, dir.path()); }
    QString FilePath(const QString &name) const { return dir.filePath(name); }

    // Removed with its contents when the folder object is destroyed, so each test starts from the
    // seeded data only.
    QTemporaryDir dir;
    int64_t savingsId = 0;
};

// ISO form, which is the form the tool prints and accepts for --date. For example, Today(40) is
// forty days ahead and makes a post-dated cheque.
QString Today(int addDays = 0)
{
    return QDate::currentDate().addDays(addDays).toString(Qt::ISODate);
}

// WriteOnly truncates, so writing the batch input a second time replaces the earlier rows.
// Returning the path lets a call sit inside an argument list.
QString WriteFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

} // namespace

TEST(VtchequeRegister, PrintFromAnAccountRecordsTheLeafOnceThePdfIsWritten)
{
    AccountFolder folder;
    const QString first = folder.FilePath(QStringLiteral("first.pdf"));
    // No --leaf is given, so the tool picks the lowest free leaf of SB-1, which in a fresh folder
    // is 000101.
    CliRun run = folder.Run(
        {"print", "--account", "SB-1", "--payee", "Anita Rao", "--amount", "1500", "--pdf", first});
    // ASSERT ends the test here, since every later expectation assumes this first cheque was
    // recorded.
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Printed on leaf 000101\n"));
    EXPECT_TRUE(PdfText(first).contains(QStringLiteral("Anita Rao")));
    // The next book's first leaf, then the lowest free one again.
    run = folder.Run({"print", "--account", "SB-1", "--leaf", "000201", "--amount", "2", "--crossing", "3",
                      "--pdf", folder.FilePath(QStringLiteral("second.pdf"))});
    EXPECT_EQ(run.out, QStringLiteral("Printed on leaf 000201\n")) << run.err.toStdString();
    // Forty days ahead, so the cheque is post-dated and the tool still accepts it. With 000101 and
    // 000201 taken, the lowest free leaf is 000102.
    run = folder.Run({"print", "--account", "SB-1", "--amount", "3", "--date", Today(40), "--pdf",
                      folder.FilePath(QStringLiteral("third.pdf"))});
    EXPECT_EQ(run.out, QStringLiteral("Printed on leaf 000102\n")) << run.err.toStdString();

    const QVector<RegisterRow> rows = folder.Rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0).Leaf, QStringLiteral("000101"));
    EXPECT_EQ(rows.at(0).Payee, QStringLiteral("Anita Rao"));
    // --amount 1500 counts whole units, so the stored amount equals MoneyFromUnits(1500). No
    // --date was given, so the date is today.
    EXPECT_EQ(rows.at(0).Amount, MoneyFromUnits(1500));
    EXPECT_EQ(rows.at(0).Date, QDate::currentDate());
    EXPECT_EQ(rows.at(0).PrintCount, 1);
    // rows.at(1) is the 000201 cheque printed with --crossing 3, and rows.at(2) is the one dated
    // forty days ahead. StatusOf judges that cheque against the date passed to it.
    EXPECT_EQ(rows.at(1).Crossing, 3);
    EXPECT_EQ(StatusOf(rows.at(2), QDate::currentDate()), ChequeStatus::PostDated);

    // Refused before printing, or failed while printing: no file, no row.
    const struct
    {
        // The arguments after "print", the exit status expected, and text that standard error must
        // contain. The check uses contains, so a case may give only part of the message.
        QStringList args;
        int status;
        const char *error;
    } refused[] = {
        {{"--account", "SB-1", "--amount", "5", "--pdf", folder.FilePath(QStringLiteral("missing/x.pdf"))},
         1,
         "vtcheque print: "},
        {{"--account", "SB-1", "--amount", "5", "--date",
          QDate::currentDate().addMonths(-3).addDays(-1).toString(Qt::ISODate), "--pdf",
          folder.FilePath(QStringLiteral("x.pdf"))},
         2,
         "more than three months before today: the cheque could not be paid."},
        {{"--account", "SB-1", "--leaf", "000201", "--amount", "5", "--pdf",
          folder.FilePath(QStringLiteral("x.pdf"))},
         1,
         "vtcheque print: The leaf 000201 is already used by the cheque of"},
        {{"--account", "SB-1", "--leaf", "000150", "--amount", "5", "--pdf",
          folder.FilePath(QStringLiteral("x.pdf"))},
         1,
         "vtcheque print: The leaf 000150 is in none of the account's cheque books. Nothing was printed.\n"},
        {{"--account", "SB-1", "--leaf", "15", "--amount", "5", "--pdf",
          folder.FilePath(QStringLiteral("x.pdf"))},
         2,
         "is not a leaf number"},
        {{"--account", "SB-9", "--amount", "5", "--pdf", folder.FilePath(QStringLiteral("x.pdf"))},
         2,
         "vtcheque print: no account is numbered \"SB-9\"\n"},
        {{"--account", "SB-1", "--bank", "Axis Bank", "--amount", "5", "--pdf",
          folder.FilePath(QStringLiteral("x.pdf"))},
         2,
         "give exactly one of --bank NAME and --account NUMBER"},
        {{"--bank", "Axis Bank", "--leaf", "000103", "--amount", "5", "--pdf",
          folder.FilePath(QStringLiteral("x.pdf"))},
         2,
         "--leaf applies to --account only"},
    };
    // Status 1 marks refusals met while acting: the PDF's folder does not exist, the leaf is
    // taken, or the leaf is in no book. Status 2 marks refusals from the arguments: a date one day
    // past three months back, a leaf not of six digits, an unknown account, both --bank and
    // --account, or --leaf with --bank.
    for (const auto &c : refused) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        run = folder.Run(QStringList{"print"} + c.args);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.error))) << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
        // Every case but the first names x.pdf, so its absence after each run shows that nothing
        // was written. The leaves staying at the three printed above show that no row was added.
        EXPECT_FALSE(QFile::exists(folder.FilePath(QStringLiteral("x.pdf"))));
        EXPECT_EQ(folder.Leaves(), (QStringList{"000101", "000102", "000201"}));
    }
    // The tool did not create the missing folder that the first case named.
    EXPECT_EQ(QDir(folder.FilePath(QStringLiteral("missing"))).exists(), false);
}

TEST(VtchequeRegister, AnAccountsOwnOffsetsMoveItsCheques)
{
    AccountFolder folder;
    // The same payee and amount are printed twice: once by bank, with no account's offsets, and
    // once on CA-2, whose offsets are 150 across and 0 down.
    const QString byBank = folder.FilePath(QStringLiteral("bank.pdf"));
    const QString byAccount = folder.FilePath(QStringLiteral("account.pdf"));
    ASSERT_EQ(
        folder.Run({"print", "--bank", "Axis Bank", "--payee", "Zoya", "--amount", "9", "--pdf", byBank})
            .status,
        0);
    const CliRun run =
        folder.Run({"print", "--account", "CA-2", "--payee", "Zoya", "--amount", "9", "--pdf", byAccount});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // 000001 is the first leaf of CA-2's only book.
    EXPECT_EQ(run.out, QStringLiteral("Printed on leaf 000001\n"));
    const std::vector<Word> bankWords = Words(byBank), accountWords = Words(byAccount);
    // Words reads each word and its box from the PDF. The payee is printed between double
    // asterisks, so that is the word searched for.
    const Word *plain = FindWord(bankWords, QStringLiteral("**Zoya**"));
    const Word *moved = FindWord(accountWords, QStringLiteral("**Zoya**"));
    ASSERT_TRUE(plain && moved);
    // Only the horizontal offset is nonzero. The payee must therefore sit more than 5 units
    // further right, and within half a unit of the same height.
    EXPECT_GT(moved->box.left(), plain->box.left() + 5);
    EXPECT_NEAR(moved->box.top(), plain->box.top(), 0.5);
}

TEST(VtchequeRegister, ListVoidClearAndCsv)
{
    AccountFolder folder;
    const QDate today = QDate::currentDate();
    // Three cheques are recorded straight through ChequeRegister with std::nullopt for the leaf,
    // so they take the lowest free leaves in turn: 000101 dated yesterday, 000102 dated four
    // months back, and 000103 dated today.
    folder.WithFile([&](TdmMain &main) {
        ChequeRegister chequeRegister(main);
        ChequeRequest request;
        request.Payee = QStringLiteral("Rao, Anita");
        // Adding 5000 to 1200 units lists below as 1200.50, so 5000 is half a unit of the money
        // type.
        request.Amount = MoneyFromUnits(1200) + 5000;
        request.Date = today.addDays(-1);
        chequeRegister.Record(folder.savingsId, std::nullopt, request);
        // A payee that starts like a spreadsheet formula, so the CSV escaping can be checked
        // further down.
        request.Payee = QStringLiteral("=HYPERLINK(\"http://x\")");
        request.Amount = MoneyFromUnits(300);
        // Four months back is past the three-month limit, so this cheque lists as stale.
        request.Date = today.addMonths(-4);
        chequeRegister.Record(folder.savingsId, std::nullopt, request);
        request.Payee = QStringLiteral("Zoya Khan");
        request.Amount = MoneyFromUnits(50);
        request.Date = today;
        chequeRegister.Record(folder.savingsId, std::nullopt, request);
    });
    const QString yesterday = today.addDays(-1).toString(Qt::ISODate);
    const QString old = today.addMonths(-4).toString(Qt::ISODate);

    // The deposit row carries DEPOSIT in the leaf column and adds to the balance.
    CliRun run = folder.Run(
        {"register", "deposit", "10000", "--account", "SB-1", "--date", yesterday, "--remark", "opening"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out,
              QStringLiteral("Added the deposit of 10,000.00 on %1 to account SB-1.\n").arg(yesterday));
    run = folder.Run({"register", "void", "000103", "--account", "SB-1"});
    EXPECT_EQ(run.out, QStringLiteral("Voided the cheque on leaf 000103.\n")) << run.err.toStdString();
    run = folder.Run({"register", "clear", "000101", "--account", "SB-1", "--date", Today()});
    EXPECT_EQ(run.out, QStringLiteral("Marked the cheque on leaf 000101 cleared on %1.\n").arg(Today()))
        << run.err.toStdString();

    run = folder.Run({"register", "list", "--account", "SB-1"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Rows run oldest first. Void rows are left out of the totals: cheques are 1200.50 + 300.00 =
    // 1500.50, and the balance is 10000.00 - 1500.50 = 8499.50. The figure "with the bank" adds
    // back the stale 300.00 that has not cleared, giving 8799.50. The cleared 000101 is not added
    // back.
    EXPECT_EQ(
        run.out,
        QStringLiteral(
            "SB-1\t%1\t000102\t=HYPERLINK(\"http://x\")\t300.00\tCross A/C Payee + Or Bearer\tstale\t\t\t\n"
            "SB-1\t%2\t000101\tRao, Anita\t1200.50\tCross A/C Payee + Or Bearer\tcleared\t%3\t\t\n"
            "SB-1\t%2\tDEPOSIT\t\t10000.00\t\tissued\t\t\topening\n"
            "SB-1\t%3\t000103\tZoya Khan\t50.00\tCross A/C Payee + Or Bearer\tvoid\t\t\t\n"
            "4 rows; not counting void rows: cheques 1,500.50, deposits 10,000.00, withdrawals 0.00\n"
            "Balance of account SB-1: 8,499.50 (with the bank 8,799.50, uncleared cheques 300.00)\n")
            .arg(old, yesterday, Today()))
        << run.out.toStdString();

    // --status without --account covers every account. After the header, the formula payee gets a
    // leading apostrophe, its quotes are doubled, the whole cell is quoted, and each line ends
    // with CRLF.
    run = folder.Run({"register", "list", "--status", "stale", "--csv"});
    EXPECT_EQ(run.out,
              QStringLiteral("Account,Date,Leaf,Payee,Amount,Crossing,Status,Cleared,Positive Pay,Remark\r\n"
                             "SB-1,%1,000102,\"'=HYPERLINK(\"\"http://x\"\")\",300.00,Cross A/C Payee + Or "
                             "Bearer,stale,,,\r\n")
                  .arg(old));
    run = folder.Run({"register", "list", "--from", yesterday, "--to", yesterday, "--csv"});
    // Three line endings: the header, the 000101 cheque and the deposit, both dated yesterday. The
    // payee holding a comma comes out quoted.
    EXPECT_EQ(run.out.count(QStringLiteral("\r\n")), 3) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("SB-1,%1,000101,\"Rao, Anita\",1200.50,").arg(yesterday)));

    // undo-clear takes back the clearing of 000101, which leaves no cleared row at all.
    run = folder.Run({"register", "undo-clear", "000101", "--account", "SB-1"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    RegisterFilter cleared;
    cleared.Status = ChequeStatus::Cleared;
    EXPECT_TRUE(folder.Rows(cleared).isEmpty());

    const struct
    {
        // The arguments after "register", the exit status expected, and a part of standard error.
        QStringList args;
        int status;
        const char *error;
    } refused[] = {
        {{"void", "000104", "--account", "SB-1"}, 2, "account SB-1 has no cheque on leaf 000104"},
        {{"void", "000101"}, 2, "--account is required"},
        {{"clear", "000101", "--account", "SB-1"}, 2, "--date is required"},
        {{"clear", "000103", "--account", "SB-1", "--date", "2025-05-01"},
         1,
         "a void cheque is never cleared"},
        {{"clear", "000101", "--account", "SB-1", "--date", "01/05/2025"},
         2,
         "is not a date: use YYYY-MM-DD"},
        {{"void", "000101", "--account", "SB-1", "--csv"}, 2, "--csv does not apply to void"},
        {{"list", "--status", "open"}, 2, "\"open\" is not a status"},
        {{"list", "--account", "XX"}, 2, "no account is numbered \"XX\""},
        {{"deposit", "-5", "--account", "SB-1"}, 2, "the amount cannot be negative"},
        {{"bounce", "000101"}, 2, "expected list, void LEAF"},
    };
    // Only clearing a void cheque exits with 1. Every other case is refused from its arguments
    // with 2, such as a date not written as YYYY-MM-DD or an unknown subcommand.
    for (const auto &c : refused) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        run = folder.Run(QStringList{"register"} + c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.error))) << run.err.toStdString();
    }
    // Still the three cheques and the deposit, so no refused command added a row.
    EXPECT_EQ(folder.Rows().size(), 4);
}

TEST(VtchequeRegister, ABatchRecordsItsAccountRowsAndResumePrintsOnlyTheRest)
{
    AccountFolder folder;
    const QString input = folder.FilePath(QStringLiteral("run.txt"));
    const QString pdf = folder.FilePath(QStringLiteral("run.pdf"));
    // The input is tab-separated. The heading is file row 1, so the first cheque is row 2.
    const QByteArray heading = "Account\tLeaf\tPayee\tAmount\tDate\n";
    const QByteArray date = Today().toLatin1();
    // An empty leaf takes the account's lowest free leaf: 000101 for SB-1 and 000001 for CA-2. The
    // second row asks for 000201.
    const QByteArray firstRows = "SB-1\t\tAnita Rao\t100\t" + date + "\nSB-1\t000201\tRamesh\t200\t" + date +
                                 "\nCA-2\t\tZoya\t300\t" + date + "\n";
    WriteFile(input, heading + firstRows);
    CliRun run = folder.Run({"batch", input, "--pdf", pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out,
              QStringLiteral("Printed 3 cheques into %1.\nRecorded 3 cheques in the register.\n").arg(pdf));
    EXPECT_EQ(PdfPageCount(pdf), 3);
    EXPECT_EQ(folder.Leaves(), (QStringList{"000001", "000101", "000201"}));
    EXPECT_EQ(folder.Rows().at(1).Payee, QStringLiteral("Anita Rao"));
    // The remark ties the register row to the input file and its row, here row 2. The --resume
    // runs below skip rows found recorded this way.
    EXPECT_EQ(folder.Rows().at(1).Remark, BatchRemark(input, 2));

    // The run went on with more rows; rows 3 and 4 are recorded and are not printed again. Row 2
    // changed its amount: it is not the cheque recorded for it, so it is printed.
    QByteArray rows = firstRows;
    // Only row 2 changes, and only its amount, from 100 to 250.
    rows.replace("Anita Rao\t100", "Anita Rao\t250");
    // Two rows are appended. The last one leaves its date empty and is still printed.
    WriteFile(input, heading + rows + "SB-1\t\tLate\t400\t" + date + "\nSB-1\t\tLast\t500\t\n");
    run = folder.Run({"batch", input, "--pdf", pdf, "--resume"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Rows 3 and 4 (leaf 000201 and the CA-2 cheque) match their recorded cheques. Rows 2, 5 and 6
    // are printed, one page each.
    EXPECT_EQ(run.out, QStringLiteral(
                           "2 of 5 rows are recorded already; 3 left to print.\nPrinted 3 cheques into %1.\n"
                           "Recorded 3 cheques in the register.\n")
                           .arg(pdf));
    const std::vector<PdfPage> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(pages[0].Text().contains(QStringLiteral("**250.00**"))) << pages[0].Text().toStdString();
    EXPECT_TRUE(pages[1].Text().contains(QStringLiteral("Late")));
    EXPECT_TRUE(pages[2].Text().contains(QStringLiteral("Last")));
    // The reprinted row 2 cannot reuse 000101, which its first cheque keeps, so the three new
    // cheques take 000102, 000103 and 000104.
    EXPECT_EQ(folder.Leaves(), (QStringList{"000001", "000101", "000102", "000103", "000104", "000201"}));
    RegisterFilter reprinted;
    reprinted.PayeeText = QStringLiteral("Anita");
    // Both cheques of row 2 stay in the register: the first at 100 and the reprint at 250.
    EXPECT_EQ(folder.Rows(reprinted).size(), 2);

    // A third run finds all five rows recorded, prints nothing and adds no row.
    run = folder.Run({"batch", input, "--pdf", pdf, "--resume"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, QStringLiteral("5 of 5 rows are recorded already; 0 left to print.\n"));
    EXPECT_EQ(folder.Rows().size(), 6);

    // What the data file refuses is listed and nothing is printed or recorded.
    const QString bad =
        WriteFile(folder.FilePath(QStringLiteral("bad.txt")), "Bank\tAccount\tLeaf\tAmount\tDate\n"
                                                              "Axis Bank\tSB-1\t\t1\t" +
                                                                  date +
                                                                  "\n"
                                                                  "\tSB-9\t\t1\t\n"
                                                                  "\tSB-1\t000101\t1\t\n"
                                                                  "\tSB-1\t000105\t1\t\n"
                                                                  "\tSB-1\t000105\t1\t\n"
                                                                  "\tSB-1\t\t1\t2020-01-01\n"
                                                                  "\tCA-2\t000003\t1\t\n");
    // Row 5 passes because 000105 is free and this is the first row of the file to claim it. Row 8
    // passes because 000003 is an unused leaf of CA-2's book. The other five rows fail, each
    // reported with its row and column, and the run exits with 2 without writing a PDF.
    run = folder.Run({"batch", bad, "--pdf", folder.FilePath(QStringLiteral("bad.pdf"))});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(
        run.err.split('\n', Qt::SkipEmptyParts),
        (QStringList{
            "Row 2: Bank: account SB-1 is at State Bank of India",
            "Row 3: Account: no account is numbered \"SB-9\"",
            "Row 4: Leaf: The leaf 000101 is already used by the cheque of " + Today() + " to \"Anita Rao\".",
            "Row 6: Leaf: another row of the file takes the leaf 000105",
            "Row 7: Date: The cheque date 2020-01-01 is more than three months before today: the "
            "cheque could not be paid.",
            "vtcheque batch: 5 errors in " + QDir::toNativeSeparators(bad) + "; nothing was printed"}))
        << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(folder.FilePath(QStringLiteral("bad.pdf"))));
    // Still the six rows from the runs above.
    EXPECT_EQ(folder.Rows().size(), 6);

    run = folder.Run({"batch",
                      WriteFile(folder.FilePath(QStringLiteral("mixed.txt")),
                                "Bank\tAccount\tAmount\nAxis Bank\t\t1\n\tSB-1\t2\n"),
                      "--pdf", pdf, "--resume"});
    // Row 2 names only a bank, so --resume refuses the whole file with exit status 2.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              QStringLiteral("vtcheque batch: --resume needs an Account on every row; row 2 has none\n"));
    run = folder.Run({"batch",
                      WriteFile(folder.FilePath(QStringLiteral("leaf.txt")),
                                "Bank\tAccount\tLeaf\tAmount\nAxis Bank\t\t000004\t1\n"),
                      "--pdf", pdf});
    // A leaf given with only a bank is refused as the first error of the file.
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("Row 2: Leaf: a leaf needs the Account it belongs to\n")))
        << run.err.toStdString();
}

TEST(VtchequeRegister, TwoProcessesPrintingAtOnceNeverShareOrSkipALeaf)
{
    AccountFolder folder;
    // Fourteen prints use every leaf of SB-1's books except 000210.
    constexpr int PrintsEach = 7;
    struct Worker
    {
        QString name;
        int done = 0;
        std::unique_ptr<QProcess> process;
        QStringList leaves;
    };
    Worker workers[2];
    workers[0].name = QStringLiteral("a");
    workers[1].name = QStringLiteral("b");
    // Each print gets its own amount and PDF name, such as a0.pdf and then a1.pdf, so the two
    // processes never write the same file.
    const auto start = [&](Worker &worker) {
        worker.process =
            StartVtcheque({"print", "--account", "SB-1", "--payee", worker.name, "--amount",
                           QString::number(worker.done + 1), "--pdf",
                           folder.FilePath(QStringLiteral("%1%2.pdf").arg(worker.name).arg(worker.done))},
                          folder.dir.path());
    };
    for (Worker &worker : workers)
        start(worker);
    // Each worker starts its next print as soon as its last one ends, so the two keep overlapping.
    for (bool running = true; running;) {
        running = false;
        for (Worker &worker : workers) {
            if (worker.done == PrintsEach)
                continue;
            running = true;
            // Waits at most 20 ms on one worker and then moves on, so waiting on one worker never
            // holds up restarting the other.
            worker.process->waitForFinished(20);
            if (worker.process->state() != QProcess::NotRunning)
                continue;
            const CliRun run{worker.process->exitCode(),
                             QString::fromUtf8(worker.process->readAllStandardOutput()),
                             QString::fromUtf8(worker.process->readAllStandardError())};
            ASSERT_EQ(run.status, 0) << run.err.toStdString();
            ASSERT_TRUE(run.out.startsWith(QStringLiteral("Printed on leaf "))) << run.out.toStdString();
            // "Printed on leaf" is 15 characters, so mid(15) leaves " 000101\n", and trimmed makes
            // that 000101.
            worker.leaves.append(run.out.mid(15).trimmed());
            // The next print starts only after this one's output is read. A worker that has
            // finished is skipped at the top of the loop, and the loop ends once both have done
            // seven.
            if (++worker.done < PrintsEach)
                start(worker);
        }
    }
    // The account's books hold 15 leaves: the 14 cheques take them in order, whichever process
    // printed which.
    QStringList expected;
    for (int leaf = 101; leaf <= 105; ++leaf)
        expected.append(QStringLiteral("000%1").arg(leaf));
    for (int leaf = 201; leaf <= 209; ++leaf)
        expected.append(QStringLiteral("000%1").arg(leaf));
    QStringList told = workers[0].leaves + workers[1].leaves;
    told.sort();
    // The test matches both what the processes printed and what the file holds. Together these
    // show that no leaf was given twice and none was skipped.
    EXPECT_EQ(told, expected);
    EXPECT_EQ(folder.Leaves(), expected);
}
