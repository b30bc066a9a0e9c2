/*
 * Tests of the `vtcheque accounts` command line. Each test runs the executable against the
 * fixture's data folder, then reads the same data back in this process through an AccountList on
 * `main`, so what a command printed can be compared with what it stored. Validation and usage
 * errors are expected to exit with 2 and leave the stored accounts as they were. A number the file
 * already holds exits with 1.
 */
#include "../data/DataStoreFixture.h"
#include "CliRun.h"
#include "data/AccountList.h"

#include <gtest/gtest.h>

namespace {

// A data file of the test's own that vtcheque and this process share, as the program and the
// command line share it.
class AccountCommands : public ::testing::Test
{
protected:
    // Members are built in declaration order (folder, main, then accounts bound to main), and
    // DataModuleCreate runs in the constructor body, so it has run before any test body starts.
    AccountCommands() { main.DataModuleCreate(); }

    // Every run of one test passes folder.Path(), so all its commands work on the same data
    // folder.
    CliRun Run(const QStringList &args) { return Vtcheque(args, folder.Path()); }

    // Adds the current account of the tests: HDFC Bank, no codes.
    void AddCurrent()
    {
        // A number of digits only and no optional codes; other tests expect it to list with the
        // standard layout and "-" as its next leaf.
        const CliRun run = Run(
            {"accounts", "add", "--number", "50100012345678", "--name", "Current", "--bank", "HDFC Bank"});
        // A fatal assertion inside a void helper returns only from the helper, so the calling test
        // goes on after a failed add.
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
    }

    // Records register rows of the account, as printed cheques are recorded.
    void RecordRows(const QString &number, const QStringList &leaves)
    {
        // Find's result is dereferenced unchecked, so the account must be added before rows are
        // recorded for it.
        const int64_t id = accounts.Find(number)->Id;
        // Each leaf becomes one row with an amount of 10. The leaf is pasted between quotes in the
        // SQL, so a leaf holding a quote would break the statement. A leaf need not be a cheque
        // number: "DEPOSIT" is counted like the others.
        for (const QString &leaf : leaves)
            Exec(main,
                 QStringLiteral("INSERT INTO VT_CW_TRANSACTION (CCT_ACCOUNT, CCT_CHEQUE_NO, CCT_AMOUNT) "
                                "VALUES (%1, '%2', 10)")
                     .arg(id)
                     .arg(leaf));
    }

    int StoredRows()
    {
        // Counts rows of every account, not just one. COUNT(*) always returns one row, so
        // first().first() always has a value to read.
        return ::Rows(main, QStringLiteral("SELECT COUNT(*) FROM VT_CW_TRANSACTION")).first().first().toInt();
    }

    TempDataFolder folder;
    TdmMain main;
    // Initialised from main, so main must stay declared above it.
    AccountList accounts{main};
};

} // namespace

TEST_F(AccountCommands, AnAccountIsAddedShownChangedAndReadBackFromTheFile)
{
    // The number is given with spaces around it and the IFSC in lower case. The expected record
    // below has the number trimmed, the IFSC upper-cased, the grouped threshold "2,00,000" as
    // 200000 units, and "off" as false.
    CliRun run = Run({"accounts",    "add",
                      "--number",    " SB-1001 ",
                      "--name",      "Savings",
                      "--bank",      "Axis Bank",
                      "--alternate", "--ifsc",
                      "utib0000123", "--micr",
                      "400211002",   "--short-number",
                      "012345",      "--tran-code",
                      "10",          "--pps-threshold",
                      "2,00,000",    "--offset-x",
                      "-12",         "--offset-y",
                      "7",           "--width-ext",
                      "0",           "--ac-payee-shift",
                      "off"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Added the account SB-1001.\n"));
    // A second account lets the list check show two rows, the all-digit number printed first.
    AddCurrent();

    // Axis Bank is the first bank of the catalogue: identifier 0 is a bank like any other.
    Account expected;
    expected.Number = QStringLiteral("SB-1001");
    expected.Name = QStringLiteral("Savings");
    expected.BankId = 0;
    expected.AlternateLayout = true;
    expected.Ifsc = QStringLiteral("UTIB0000123");
    expected.Micr = QStringLiteral("400211002");
    expected.ShortNumber = QStringLiteral("012345");
    expected.TransactionCode = QStringLiteral("10");
    expected.PositivePayThreshold = MoneyFromUnits(200000);
    expected.PrinterOffsetX = -12;
    expected.PrinterOffsetY = 7;
    expected.PrinterWidthExt = 0;
    expected.ShiftAcPayee = false;
    std::optional<Account> stored = accounts.Find(QStringLiteral("SB-1001"));
    ASSERT_TRUE(stored);
    // The Id is given out by the file, so it is copied from the stored row before the whole
    // records are compared.
    expected.Id = stored->Id;
    EXPECT_TRUE(*stored == expected);

    run = Run({"accounts", "list"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // Columns are number, name, bank, layout and next leaf; "-" because neither account has a
    // cheque book yet.
    EXPECT_EQ(run.out, QStringLiteral("50100012345678\tCurrent\tHDFC Bank\tstandard\t-\n"
                                      "SB-1001\tSavings\tAxis Bank\talternate\t-\n"));
    run = Run({"accounts", "show", "SB-1001"});
    // The threshold is printed with grouping and two decimals, although it was entered without
    // decimals.
    EXPECT_EQ(run.out,
              QStringLiteral("Number\tSB-1001\nName\tSavings\nBank\tAxis Bank\nLayout\talternate\n"
                             "IFSC\tUTIB0000123\nMICR code\t400211002\nShort account number\t012345\n"
                             "Transaction code\t10\nPositive Pay threshold\t2,00,000.00\n"
                             "Printer offset X\t-12\nPrinter offset Y\t7\nWidth extension\t0\n"
                             "A/C payee shift\toff\nNext leaf\t-\n"));

    // Only what is given changes; "none" gives an override back to the options, an empty code
    // clears it, and another bank starts on its usual layout.
    run = Run({"accounts", "edit", "SB-1001", "--number", "SB-1002", "--bank", "ICICI Bank", "--offset-x",
               "none", "--ac-payee-shift", "none", "--micr", ""});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Changed the account SB-1002.\n"));
    expected.Number = QStringLiteral("SB-1002");
    // The catalogue identifier of the bank named in the edit. AlternateLayout goes back to false
    // because the bank changed, even though the account was added with --alternate.
    expected.BankId = 15;
    expected.AlternateLayout = false;
    expected.PrinterOffsetX.reset();
    expected.ShiftAcPayee.reset();
    expected.Micr.clear();
    // An optional compares equal to an Account only when it holds a value equal to it, so a
    // missing account also fails here.
    EXPECT_TRUE(accounts.Find(QStringLiteral("SB-1002")) == expected);
    // The old number finds nothing, which shows the edit renamed the account rather than adding
    // another.
    EXPECT_FALSE(accounts.Find(QStringLiteral("SB-1001")));

    // --alternate given with a new bank wins over that bank's usual layout; the following
    // --standard alone turns it off again.
    run = Run({"accounts", "edit", "50100012345678", "--bank", "State Bank of India", "--alternate"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(accounts.Find(QStringLiteral("50100012345678"))->AlternateLayout);
    run = Run({"accounts", "edit", "50100012345678", "--standard"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_FALSE(accounts.Find(QStringLiteral("50100012345678"))->AlternateLayout);
}

TEST_F(AccountCommands, ABadFieldIsNamedAndNothingIsStored)
{
    AddCurrent();
    // Snapshot taken before the refused cases. The list is later compared with just this record,
    // so any case that added or changed anything fails.
    const Account before = *accounts.Find(QStringLiteral("50100012345678"));
    const QStringList add = {"accounts", "add",     "--number", "SB-7",
                             "--name",   "Savings", "--bank",   "HDFC Bank"};
    const QStringList edit = {"accounts", "edit", "50100012345678"};
    // Each case pairs the arguments with the start of the message expected after the "vtcheque
    // accounts: " prefix.
    const struct
    {
        QStringList args;
        const char *says;
    } cases[] = {
        {add + QStringList{"--ifsc", "SBIN1001234"},
         "The IFSC \"SBIN1001234\" is not one: it has 11 characters: four letters, the digit 0"},
        {edit + QStringList{"--ifsc", "SBIN00012"}, "The IFSC \"SBIN00012\" is not one"},
        {add + QStringList{"--micr", "40021100"}, "The MICR code \"40021100\" is not one: it has 9 digits."},
        {edit + QStringList{"--short-number", "12a456"}, "The short account number \"12a456\" is not one"},
        {add + QStringList{"--tran-code", "1"}, "The transaction code \"1\" is not one"},
        {add + QStringList{"--pps-threshold", "fifty"},
         "the Positive Pay threshold \"fifty\" is not an amount"},
        {edit + QStringList{"--offset-x", "1001"},
         "The printer offset X of the account must be a whole number from -1000 to 1000."},
        {edit + QStringList{"--offset-y", "up"},
         "--offset-y takes a whole number, or none for the stored option"},
        {add + QStringList{"--width-ext", "-101"}, "The width extension of the account must be"},
        {add + QStringList{"--ac-payee-shift", "yes"}, "--ac-payee-shift takes on, off or none"},
        {edit + QStringList{"--name", " "}, "The account name cannot be empty."},
        {edit + QStringList{"--number", "50100 012"}, "The account number \"50100 012\" can hold only"},
        {add + QStringList{"--alternate"}, "HDFC Bank has no alternate layout"},
        {edit + QStringList{"--alternate", "--standard"}, "--alternate and --standard exclude each other"},
        // Exactly as the catalogue spells it, as print takes a bank.
        {QStringList{"accounts", "add", "--number", "SB-7", "--name", "Savings", "--bank", "hdfc bank"},
         "no bank is named \"hdfc bank\"; `vtcheque banks` lists the bank names"},
        {QStringList{"accounts", "add", "--number", "SB-7", "--name", "Savings"}, "--bank is required"},
        {QStringList{"accounts", "edit", "SB-404", "--name", "X"},
         "no account is numbered \"SB-404\"; `vtcheque accounts list` lists them"},
        {QStringList{"accounts", "list", "--first", "000101"}, "accounts list does not take --first"},
        {QStringList{"accounts", "show"}, "expected vtcheque accounts show NUMBER"},
    };
    // SCOPED_TRACE attaches the failing case's arguments to every failure reported inside this
    // loop.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const CliRun run = Run(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("vtcheque accounts: ") + QString::fromUtf8(c.says)))
            << run.err.toStdString();
        // Exactly one newline: each error must be a single line.
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    EXPECT_EQ(accounts.List(), QVector<Account>{before});

    // An unknown action is a usage error too, and its message starts by naming the known actions.
    const CliRun unknown = Run({"accounts", "rename"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.startsWith(QStringLiteral("vtcheque accounts: expected list, show, add, edit")))
        << unknown.err.toStdString();

    // A number another account has: the file refuses it, and says so.
    const CliRun taken =
        Run({"accounts", "add", "--number", "50100012345678", "--name", "Again", "--bank", "Axis Bank"});
    // Status 1, not 2: the arguments are valid, and only the duplicate number is refused. The bank
    // differs from the stored account's, so uniqueness goes by number alone.
    EXPECT_EQ(taken.status, 1);
    EXPECT_EQ(taken.err,
              QStringLiteral("vtcheque accounts: An account numbered 50100012345678 is already listed.\n"));
    EXPECT_EQ(accounts.List(), QVector<Account>{before});
}

TEST_F(AccountCommands, DeletingAnAccountWithRegisterRowsTakesYes)
{
    AddCurrent();
    ASSERT_EQ(Run({"accounts", "add", "--number", "SB-2", "--name", "Empty", "--bank", "Axis Bank"}).status,
              0);
    // Three rows, one of which is not a leaf number; all three are counted in the refusal below.
    RecordRows(QStringLiteral("50100012345678"), {"000101", "000102", "DEPOSIT"});

    CliRun run = Run({"accounts", "delete", "50100012345678"});
    // Without --yes the delete exits with 2. The account and its rows are both still there
    // afterwards.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              QStringLiteral("vtcheque accounts: the account 50100012345678 has 3 register rows (cheques, "
                             "deposits and withdrawals), which would be deleted with it; add --yes to "
                             "delete them\n"));
    EXPECT_TRUE(accounts.Find(QStringLiteral("50100012345678")));
    EXPECT_EQ(StoredRows(), 3);

    run = Run({"accounts", "delete", "50100012345678", "--yes"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // The rows are deleted with the account, so StoredRows drops from 3 to 0.
    EXPECT_EQ(run.out, QStringLiteral("Deleted the account 50100012345678 with its 3 register rows.\n"));
    EXPECT_FALSE(accounts.Find(QStringLiteral("50100012345678")));
    EXPECT_EQ(StoredRows(), 0);

    // Nothing in the register: nothing to ask.
    run = Run({"accounts", "delete", "SB-2"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Deleted the account SB-2.\n"));
    EXPECT_TRUE(accounts.List().isEmpty());
    // The account is already gone, so a second delete is refused with 2.
    EXPECT_EQ(Run({"accounts", "delete", "SB-2"}).status, 2);
}

TEST_F(AccountCommands, ChequeBooksAreAddedListedAndDeleted)
{
    AddCurrent();
    const QString number = QStringLiteral("50100012345678");
    // Leaves are given as six-digit strings, and the received date in ISO form.
    CliRun run = Run({"accounts", "add-book", number, "--first", "000151", "--last", "000200", "--received",
                      "2025-05-02"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Added the cheque book of leaves 000151 to 000200 to the account "
                                      "50100012345678.\n"));
    // Added without --received. The books listing below shows the current date for it, and lists
    // it ahead of the book added first.
    ASSERT_EQ(Run({"accounts", "add-book", number, "--first", "000101", "--last", "000150"}).status, 0);
    // Two leaves of the 000101 book used: "2 of 50 used" for that book, and 000103 as the
    // account's next leaf in the list.
    RecordRows(number, {"000101", "000102"});

    run = Run({"accounts", "books", number});
    EXPECT_EQ(run.out,
              QStringLiteral("000101\t000150\t%1\t2 of 50 used\n000151\t000200\t2025-05-02\t0 of 50 used\n")
                  .arg(QDate::currentDate().toString(Qt::ISODate)));
    EXPECT_EQ(Run({"accounts", "list"}).out,
              QStringLiteral("50100012345678\tCurrent\tHDFC Bank\tstandard\t000103\n"));

    // Each refused case carries its own expected status. Argument errors give 2; the overlapping
    // range (000190 to 000250 against 000151 to 000200) gives 1.
    const struct
    {
        QStringList args;
        int status;
        const char *says;
    } refused[] = {
        {{"accounts", "add-book", number, "--first", "101", "--last", "000150"},
         2,
         "The first leaf \"101\" is not a leaf number: it has 6 digits, such as 000101."},
        {{"accounts", "add-book", number, "--first", "000300", "--last", "000250"},
         2,
         "The first leaf 000300 of the cheque book comes after its last leaf 000250."},
        {{"accounts", "add-book", number, "--first", "000201", "--last", "000250", "--received",
          "2025-02-30"},
         2,
         "the date received \"2025-02-30\" is not a date: use YYYY-MM-DD"},
        {{"accounts", "add-book", number, "--first", "000201"}, 2, "--last is required"},
        {{"accounts", "add-book", number, "--first", "000190", "--last", "000250"},
         1,
         "The leaves 000190 to 000250 overlap the cheque book of leaves 000151 to 000200 of the account."},
        {{"accounts", "delete-book", number, "--first", "000152"},
         2,
         "the account 50100012345678 has no cheque book whose first leaf is 000152"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        run = Run(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("vtcheque accounts: ") + QString::fromUtf8(c.says)))
            << run.err.toStdString();
    }
    // Only the two books added above remain, so no refused case stored a book.
    EXPECT_EQ(accounts.Books(accounts.Find(number)->Id).size(), 2);

    // The register keeps the cheques of a deleted book; the next leaf comes from the books left.
    run = Run({"accounts", "delete-book", number, "--first", "000101"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out,
              QStringLiteral(
                  "Deleted the cheque book of leaves 000101 to 000150 of the account 50100012345678.\n"));
    EXPECT_EQ(StoredRows(), 2);
    // value(13) is the fourteenth line of the show output, "Next leaf". With 000101 to 000150
    // gone, the next leaf is the first leaf of the remaining book. value returns an empty string
    // for a missing line, so a short output fails the comparison instead of crashing.
    EXPECT_EQ(Run({"accounts", "show", number}).out.split(QLatin1Char('\n')).value(13),
              QStringLiteral("Next leaf\t000151"));
}

TEST_F(AccountCommands, HelpTellsEveryAction)
{
    // Each action's usage line must appear, prefixed "vtcheque accounts ". The top-level help must
    // list accounts indented by two spaces.
    const CliRun run = Run({"accounts", "--help"});
    EXPECT_EQ(run.status, 0);
    for (const char *action : {"list", "show NUMBER", "add --number", "edit NUMBER", "delete NUMBER [--yes]",
                               "books NUMBER", "add-book NUMBER", "delete-book NUMBER"})
        EXPECT_TRUE(run.out.contains(QStringLiteral("vtcheque accounts ") + QLatin1String(action))) << action;
    EXPECT_TRUE(Run({"--help"}).out.contains(QStringLiteral("  accounts ")));
}
