/*
 * Drives the cheque register against a freshly created data file. It checks how a leaf is picked
 * or refused, that a recorded cheque reads back with every field, and that clearing, voiding,
 * deposits and withdrawals move the account totals. It also checks how rows are ordered and
 * filtered, how a status follows the day, how two connections compete for one leaf, how replacing
 * a row voids it, and how an account's own print values override the stored options. Every TEST_F
 * starts from the fixture's single account with two books and five leaves in all.
 */
#include "DataStoreFixture.h"

#include "data/AccountList.h"
#include "data/AccountOptions.h"
#include "data/ChequeRegister.h"

#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

// A data file of the newest version with one account whose leaves are 000101-000102 and
// 000201-000203.
class ChequeRegisterTest : public ::testing::Test
{
protected:
    // DataModuleCreate runs before anything is added, so the account and both books are written
    // into the file it has just created.
    ChequeRegisterTest()
    {
        main.DataModuleCreate();
        accountId = AddAccount(QStringLiteral("SB-1"));
        AddBook(accountId, "000101", "000102");
        AddBook(accountId, "000201", "000203");
    }

    // Name is set to the number, and BankId 10 matches the BankID that Cheque puts on every
    // request; the id returned by Add is what the tests pass as the account.
    int64_t AddAccount(const QString &number)
    {
        Account account;
        account.Number = number;
        account.Name = number;
        account.BankId = 10;
        return accounts.Add(account);
    }

    void AddBook(int64_t account, const char *first, const char *last)
    {
        // Every book gets the same fixed date, so no test depends on when it runs for the books
        // themselves.
        accounts.AddBook({0, account, QLatin1String(first), QLatin1String(last), QDate(2025, 4, 1)});
    }

    // The amount is given in whole units through MoneyFromUnits; with no date given the cheque is
    // dated today, which is what the totals and replacement tests rely on.
    static ChequeRequest Cheque(const QString &payee, int64_t units, const QDate &date = QDate::currentDate())
    {
        ChequeRequest request;
        request.BankID = 10;
        request.Payee = payee;
        request.Amount = MoneyFromUnits(units);
        request.Date = date;
        return request;
    }

    // Reads every row with an empty filter and sorts the leaves, so comparisons do not depend on
    // the order Rows returns.
    QStringList Leaves()
    {
        QStringList leaves;
        for (const RegisterRow &row : chequeRegister.Rows({}))
            leaves.append(row.Leaf);
        leaves.sort();
        return leaves;
    }

    // Members are built in declaration order: the temporary folder comes before main, and accounts
    // and chequeRegister come after the main they are bound to.
    TempDataFolder folder;
    TdmMain main;
    AccountList accounts{main};
    ChequeRegister chequeRegister{main};
    int64_t accountId = 0;
};

} // namespace

// Traces leaf picking: 000101 first, then the given 000201, then the lowest unused leaves 000102,
// 000202 and 000203, until all five are taken.
TEST_F(ChequeRegisterTest, LeavesRunAcrossTheBooksAndAGivenLeafSkipsAhead)
{
    EXPECT_EQ(chequeRegister.Record(accountId, std::nullopt, Cheque(QStringLiteral("A"), 1)).Leaf,
              QStringLiteral("000101"));
    // 000102 is damaged: the user gives the next book's first leaf.
    EXPECT_EQ(chequeRegister.Record(accountId, QStringLiteral("000201"), Cheque(QStringLiteral("B"), 2)).Leaf,
              QStringLiteral("000201"));
    // The lowest leaf no row uses comes next, then the rest of the second book.
    for (const char *expected : {"000102", "000202", "000203"})
        EXPECT_EQ(chequeRegister.Record(accountId, std::nullopt, Cheque(QStringLiteral("C"), 3)).Leaf,
                  QLatin1String(expected));
    // With all five leaves used, a Record with no leaf given is refused instead of going past the
    // last book.
    EXPECT_EQ(
        Refusal([&] { chequeRegister.Record(accountId, std::nullopt, Cheque(QStringLiteral("D"), 4)); }),
        QStringLiteral("The account has no free leaf left: add its next cheque book first."));
    EXPECT_EQ(Leaves(), (QStringList{"000101", "000102", "000201", "000202", "000203"}));

    // A third book is added so that each refusal below comes from the leaf itself and not from the
    // account running out of leaves.
    AddBook(accountId, "000301", "000310");
    const struct
    {
        const char *leaf;
        const char *refusal;
    } refused[] = {
        {"000150", "The leaf 000150 is in none of the account's cheque books."},
        {"000311", "The leaf 000311 is in none of the account's cheque books."},
        {"000201", "The leaf 000201 is already used by the cheque of"},
        {"301", "The leaf \"301\" is not a leaf number: it has 6 digits, such as 000101."},
    };
    // Each bad leaf is refused with a message that begins with the expected text, and
    // RecordProblem must return that same full message without recording anything.
    for (const auto &c : refused) {
        SCOPED_TRACE(c.leaf);
        const QString message = Refusal(
            [&] { chequeRegister.Record(accountId, QLatin1String(c.leaf), Cheque(QStringLiteral("E"), 5)); });
        EXPECT_TRUE(message.startsWith(QLatin1String(c.refusal))) << message.toStdString();
        EXPECT_EQ(chequeRegister.RecordProblem(accountId, QLatin1String(c.leaf)), message);
    }
    // Still five rows: none of the refused calls wrote a row.
    EXPECT_EQ(chequeRegister.Rows({}).size(), 5);
    // An empty string means no problem: with no leaf given, the free leaves of book 000301 remain.
    EXPECT_EQ(chequeRegister.RecordProblem(accountId, std::nullopt), QString());
}

// Records one cheque with every optional field set, then checks that each field comes back as
// printed and that both lookups return the same row.
TEST_F(ChequeRegisterTest, ARecordedChequeReadsBackAsPrinted)
{
    ChequeRequest request = Cheque(QStringLiteral("Anita Rao"), 120500, QDate(2031, 1, 15));
    request.Amount += 5000; // .50
    // Crossing 3 leaves AcPayeeOnly false here, while crossing 2 sets it in the undated cheque
    // below.
    request.Crossing = 3;
    request.Wording = ChequeRequest::WordingMode::UserInput;
    request.TypedWording = QStringLiteral("Rupees one lakh twenty thousand five hundred and fifty paise");
    request.LeftToRight = false;
    const RegisterRow row = chequeRegister.Record(accountId, std::nullopt, request, QStringLiteral("rent"));
    EXPECT_GT(row.Id, 0);
    EXPECT_EQ(row.AccountId, accountId);
    EXPECT_EQ(row.Kind, RowKind::Cheque);
    EXPECT_EQ(row.Leaf, QStringLiteral("000101"));
    EXPECT_EQ(row.Payee, request.Payee);
    EXPECT_EQ(row.Amount, request.Amount);
    EXPECT_EQ(row.Date, QDate(2031, 1, 15));
    EXPECT_EQ(row.Crossing, 3);
    EXPECT_FALSE(row.AcPayeeOnly);
    EXPECT_EQ(row.Wording, ChequeRequest::WordingMode::UserInput);
    EXPECT_EQ(row.TypedWording, request.TypedWording);
    EXPECT_FALSE(row.LeftToRight);
    // Recording counts as the first print.
    EXPECT_EQ(row.PrintCount, 1);
    EXPECT_EQ(row.Remark, QStringLiteral("rent"));
    EXPECT_FALSE(row.Voided);
    EXPECT_FALSE(row.Cleared.isValid());
    EXPECT_FALSE(row.PositivePayExported.isValid());
    // Issued is stamped at recording time, so it must lie within a minute of now.
    EXPECT_LE(qAbs(row.Issued.secsTo(QDateTime::currentDateTime())), 60);
    // The cheque is dated 2031, after today, so its status is post-dated.
    EXPECT_EQ(StatusOf(row, QDate::currentDate()), ChequeStatus::PostDated);
    EXPECT_EQ(chequeRegister.Row(row.Id), row);
    EXPECT_EQ(chequeRegister.ChequeOnLeaf(accountId, QStringLiteral("000101")), row);

    // No date printed: none recorded. An A/C-payee crossing is flagged.
    ChequeRequest undated = Cheque(QStringLiteral("B"), 1);
    // With DateOn false no date is printed, so the row stores an invalid date and its status is
    // plain Issued rather than stale or post-dated.
    undated.DateOn = false;
    undated.Crossing = 2;
    const RegisterRow second = chequeRegister.Record(accountId, std::nullopt, undated);
    EXPECT_FALSE(second.Date.isValid());
    EXPECT_TRUE(second.AcPayeeOnly);
    EXPECT_EQ(second.TypedWording, QString());
    EXPECT_EQ(StatusOf(second, QDate::currentDate()), ChequeStatus::Issued);
}

// Follows the four account totals through deposits, withdrawals, clearing, undoing a clearing and
// voiding, then checks the refusals for bad amounts, remarks and ids.
TEST_F(ChequeRegisterTest, VoidClearAndUndoClearMoveTheBalances)
{
    chequeRegister.AddDeposit(accountId, QDate(2025, 5, 1), MoneyFromUnits(10000), QStringLiteral("opening"));
    const RegisterRow first =
        chequeRegister.Record(accountId, std::nullopt, Cheque(QStringLiteral("A"), 3000));
    const RegisterRow second =
        chequeRegister.Record(accountId, std::nullopt, Cheque(QStringLiteral("B"), 500));
    chequeRegister.AddWithdrawal(accountId, QDate(2025, 5, 2), MoneyFromUnits(200), QString());

    // The arguments are in the order of AccountTotals: deposits, withdrawals, committed, cleared.
    const auto totals = [&](int64_t deposits, int64_t withdrawals, int64_t committed, int64_t cleared) {
        return AccountTotals{MoneyFromUnits(deposits), MoneyFromUnits(withdrawals), MoneyFromUnits(committed),
                             MoneyFromUnits(cleared)};
    };
    // Committed is 3000 + 500, since neither cheque is cleared yet.
    EXPECT_EQ(chequeRegister.Totals(accountId), totals(10000, 200, 3500, 0));
    chequeRegister.Clear(first.Id, QDate(2025, 5, 3));
    // Clearing moves the 3000 cheque from committed to cleared.
    EXPECT_EQ(chequeRegister.Totals(accountId), totals(10000, 200, 500, 3000));
    // The bank balance is 10000 - 200 - 3000 = 6800; the balance also takes off the 500 still
    // committed, giving 6300.
    EXPECT_EQ(chequeRegister.Totals(accountId).BankBalance(), MoneyFromUnits(6800));
    EXPECT_EQ(chequeRegister.Totals(accountId).Balance(), MoneyFromUnits(6300));
    EXPECT_EQ(chequeRegister.Row(first.Id)->Cleared, QDate(2025, 5, 3));
    EXPECT_EQ(StatusOf(*chequeRegister.Row(first.Id), QDate::currentDate()), ChequeStatus::Cleared);
    // A cleared cheque must have its clearing undone before it can be voided.
    EXPECT_EQ(
        Refusal([&] { chequeRegister.Void(first.Id); }),
        QStringLiteral("The cheque on leaf 000101 has been cleared: undo the clearing before voiding it."));
    // Undoing the clearing brings the totals back to the state before Clear.
    chequeRegister.UndoClear(first.Id);
    EXPECT_EQ(chequeRegister.Totals(accountId), totals(10000, 200, 3500, 0));
    // Voiding the 500 cheque takes it out of committed; the deposit and withdrawal are unchanged.
    chequeRegister.Void(second.Id);
    EXPECT_EQ(chequeRegister.Totals(accountId), totals(10000, 200, 3000, 0));
    EXPECT_EQ(StatusOf(*chequeRegister.Row(second.Id), QDate::currentDate()), ChequeStatus::Void);
    // The next Record takes 000201 because the void 000102 still counts as used.
    EXPECT_EQ(Refusal([&] { chequeRegister.Clear(second.Id, QDate(2025, 5, 3)); }),
              QStringLiteral("The cheque on leaf 000102 is void: a void cheque is never cleared."));
    // A void leaf stays used.
    EXPECT_EQ(chequeRegister.Record(accountId, std::nullopt, Cheque(QStringLiteral("C"), 1)).Leaf,
              QStringLiteral("000201"));

    // Amounts here are raw money values: 0 is refused, and 1 gets past the amount check, so the
    // 101-character remark is what is refused, putting the limit at 100.
    EXPECT_EQ(Refusal([&] { chequeRegister.AddDeposit(accountId, QDate(2025, 5, 1), 0, QString()); }),
              QStringLiteral("The amount must be above 0."));
    EXPECT_EQ(Refusal([&] { chequeRegister.AddDeposit(accountId, QDate(2025, 5, 1), 1, QString(101, 'r')); }),
              QStringLiteral("The remark cannot be more than 100 characters."));
    // An id that no row has, and an account id that no account has, are each refused with a
    // message saying the record may have been deleted.
    EXPECT_EQ(
        Refusal([&] { chequeRegister.Void(999999); }),
        QStringLiteral("The register row is no longer in the data file: another program may have deleted "
                       "it."));
    EXPECT_EQ(
        Refusal([&] { chequeRegister.Totals(999999); }),
        QStringLiteral("The account is no longer in the data file: another program may have deleted it."));
}

// Five cheques over two accounts plus one deposit check the default order and each filter field.
TEST_F(ChequeRegisterTest, RowsComeByDateThenLeafAndTheFilterNarrowsThem)
{
    // A fixed today makes stale and post-dated the same on every run.
    const QDate today(2025, 6, 30);
    const int64_t other = AddAccount(QStringLiteral("CA-2"));
    AddBook(other, "000501", "000509");
    struct
    {
        int64_t account;
        const char *payee;
        QDate date;
    } cheques[] = {
        {accountId, "Zeta Stores", QDate(2025, 6, 1)}, {accountId, "Alpha Traders", QDate(2025, 3, 29)},
        {other, "alpha bakery", QDate(2025, 6, 1)},    {accountId, "Beta", QDate(2025, 7, 2)},
        {other, "Gamma", QDate(2025, 3, 31)},
    };
    // On the fixture account Zeta, Alpha and Beta get 000101 to 000103, and on the other account
    // alpha bakery and Gamma get 000501 and 000502.
    for (const auto &c : cheques)
        chequeRegister.Record(c.account, std::nullopt, Cheque(QLatin1String(c.payee), 10, c.date));
    chequeRegister.AddDeposit(accountId, QDate(2025, 6, 1), MoneyFromUnits(99), QString());

    const auto payees = [&](const RegisterFilter &filter) {
        QStringList names;
        for (const RegisterRow &row : chequeRegister.Rows(filter, today))
            names.append(row.Kind == RowKind::Cheque ? row.Payee : QStringLiteral("(deposit)"));
        return names;
    };
    // Rows are ordered by date (03-29, 03-31, 06-01, 07-02), and on 06-01 by leaf (000101 before
    // 000501); the leafless deposit comes after both cheques of that day.
    EXPECT_EQ(payees({}),
              (QStringList{"Alpha Traders", "Gamma", "Zeta Stores", "alpha bakery", "(deposit)", "Beta"}));
    RegisterFilter filter;
    filter.AccountId = accountId;
    EXPECT_EQ(payees(filter), (QStringList{"Alpha Traders", "Zeta Stores", "(deposit)", "Beta"}));
    // Three months before 06-30 is 03-30, so only Alpha Traders (03-29) is stale in this account.
    filter.Status = ChequeStatus::Stale;
    EXPECT_EQ(payees(filter), (QStringList{"Alpha Traders"}));
    filter.Status = ChequeStatus::PostDated;
    // Beta, dated 07-02, is the only cheque after today.
    EXPECT_EQ(payees(filter), (QStringList{"Beta"}));
    RegisterFilter dates;
    // Both ends are inclusive: Gamma on 03-31 and the rows of 06-01 are kept.
    dates.From = QDate(2025, 3, 31);
    dates.To = QDate(2025, 6, 1);
    EXPECT_EQ(payees(dates), (QStringList{"Gamma", "Zeta Stores", "alpha bakery", "(deposit)"}));
    // The payee text matches without regard to case, and the date range still applies, which
    // leaves out Alpha Traders.
    dates.PayeeText = QStringLiteral("ALPHA");
    EXPECT_EQ(payees(dates), (QStringList{"alpha bakery"}));
    RegisterFilter issued;
    // Gamma is still inside three months, and the deposit has status Issued, so both pass the
    // Issued filter.
    issued.Status = ChequeStatus::Issued;
    EXPECT_EQ(payees(issued), (QStringList{"Gamma", "Zeta Stores", "alpha bakery", "(deposit)"}));
}

// Each case builds a bare row and checks the status for a fixed day: voiding outranks post-dating,
// clearing outranks staleness, an undated cheque is Issued, and deposits and withdrawals are
// Issued whatever their date.
TEST(ChequeStatus, StaleAndPostDatedFollowTheDay)
{
    const QDate today(2025, 5, 31);
    const struct
    {
        QDate date;
        bool cleared, voided;
        RowKind kind;
        ChequeStatus status;
    } cases[] = {
        {QDate(2025, 5, 31), false, false, RowKind::Cheque, ChequeStatus::Issued},
        {QDate(2025, 2, 28), false, false, RowKind::Cheque, ChequeStatus::Issued}, // three months to the day
        {QDate(2025, 2, 27), false, false, RowKind::Cheque, ChequeStatus::Stale},
        {QDate(2024, 1, 1), true, false, RowKind::Cheque, ChequeStatus::Cleared},
        {QDate(2024, 1, 1), false, true, RowKind::Cheque, ChequeStatus::Void},
        {QDate(2025, 6, 1), false, false, RowKind::Cheque, ChequeStatus::PostDated},
        {QDate(2025, 6, 1), false, true, RowKind::Cheque, ChequeStatus::Void},
        {QDate(), false, false, RowKind::Cheque, ChequeStatus::Issued},
        {QDate(2024, 1, 1), false, false, RowKind::Deposit, ChequeStatus::Issued},
        {QDate(2026, 1, 1), false, false, RowKind::Withdrawal, ChequeStatus::Issued},
    };
    for (const auto &c : cases) {
        // The trace names the case by its date, since several cases share other fields.
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        RegisterRow row;
        row.Kind = c.kind;
        row.Date = c.date;
        // Any clearing date marks the row as cleared here; the day chosen is not compared with the
        // cheque date.
        row.Cleared = c.cleared ? QDate(2025, 1, 5) : QDate();
        row.Voided = c.voided;
        EXPECT_EQ(StatusName(StatusOf(row, today)), StatusName(c.status));
        // StatusNamed must turn each status name back into the same status.
        EXPECT_EQ(StatusNamed(StatusName(c.status)), c.status);
    }
    // "Post-Dated" is accepted as a name, and an unknown word such as "open" gives no status.
    EXPECT_EQ(StatusNamed(QStringLiteral("Post-Dated")), ChequeStatus::PostDated);
    EXPECT_EQ(StatusNamed(QStringLiteral("open")), std::nullopt);

    // The same three-month edge holds: 02-28 is accepted from 05-31 and 02-27 is refused, while a
    // date later in the year raises no problem.
    EXPECT_EQ(ChequeDateProblem(QDate(2025, 2, 28), today), QString());
    EXPECT_EQ(ChequeDateProblem(QDate(2025, 12, 31), today), QString());
    EXPECT_EQ(ChequeDateProblem(QDate(2025, 2, 27), today),
              QStringLiteral("The cheque date 2025-02-27 is more than three months before today: the cheque "
                             "could not be paid."));
}

// Two connections to the same file compete for the first free leaf.
TEST_F(ChequeRegisterTest, ALeafThatAnotherConnectionHoldsMakesRecordTakeTheNext)
{
    TdmMain other;
    other.DataModuleCreate();
    ChequeRegister otherRegister(other);

    // The other connection has taken 000101 and not committed yet: this one cannot see it, waits on
    // the unique index, is refused once the other commits, and takes 000102.
    Transaction open(other);
    // The open Transaction keeps the other connection's row uncommitted until Commit.
    EXPECT_EQ(otherRegister.Record(accountId, std::nullopt, Cheque(QStringLiteral("first"), 1)).Leaf,
              QStringLiteral("000101"));
    QString taken;
    // The second Record runs on its own thread because it blocks until the other connection
    // commits.
    std::thread second([&] {
        taken = chequeRegister.Record(accountId, std::nullopt, Cheque(QStringLiteral("second"), 2)).Leaf;
    });
    // The pause lets the thread reach the point where it waits before the commit happens.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    open.Commit();
    second.join();
    EXPECT_EQ(taken, QStringLiteral("000102"));
    EXPECT_EQ(Leaves(), (QStringList{"000101", "000102"}));
    // Both used leaves are counted on the first book.
    EXPECT_EQ(accounts.Books(accountId).first().UsedLeaves, 2);
}

// An account's own print values replace the stored options, fields it leaves unset keep the stored
// values, and the stored record is left unchanged.
TEST(AccountOptions, AnAccountsSetValuesTakeThePlaceOfTheOptions)
{
    TVTOptions stored;
    stored.SetPrinterOffsetX(5);
    stored.SetPrinterOffsetY(6);
    stored.SetPrinterWidthExt(7);
    stored.SetShiftACPayee(1);
    stored.SetPayeePrefix(QStringLiteral("**"));

    Account none;
    // An account with nothing set gives back every stored value.
    const TVTOptions same = AccountOptions(stored, none);
    EXPECT_EQ(same.EffectiveOffsetX(), 5);
    EXPECT_EQ(same.EffectiveOffsetY(), 6);
    EXPECT_EQ(same.EffectiveWidthExt(), 7);
    EXPECT_TRUE(same.ShiftACPayee());

    Account own;
    // Zero and a negative width are set values, so they replace the stored 5 and 7, while the
    // unset Y offset stays at 6.
    own.PrinterOffsetX = 0;
    own.PrinterWidthExt = -20;
    own.ShiftAcPayee = false;
    const TVTOptions changed = AccountOptions(stored, own);
    EXPECT_EQ(changed.EffectiveOffsetX(), 0);
    EXPECT_EQ(changed.EffectiveOffsetY(), 6);
    EXPECT_EQ(changed.EffectiveWidthExt(), -20);
    EXPECT_FALSE(changed.ShiftACPayee());
    // The payee prefix has no account field set here, so the stored "**" comes through.
    EXPECT_EQ(changed.PayeePrefix(), QStringLiteral("**"));
    EXPECT_EQ(stored.EffectiveOffsetX(), 5); // the stored record stays as it was
}

// Passing a row id as the last argument records a new cheque and voids that row in the same
// transaction; a refusal leaves both unchanged.
TEST_F(ChequeRegisterTest, ACheckThatReplacesARowVoidsItInTheSameTransaction)
{
    const RegisterRow first =
        chequeRegister.Record(accountId, std::nullopt, Cheque(QStringLiteral("Anita Rao"), 1500));
    const RegisterRow again =
        chequeRegister.Record(accountId, std::nullopt, Cheque(QStringLiteral("Anita Rao"), 1500),
                              QStringLiteral("Reprint of leaf 000101"), first.Id);
    // The replacement takes the next free leaf, not the leaf of the row it replaces.
    EXPECT_EQ(again.Leaf, QStringLiteral("000102"));
    EXPECT_FALSE(again.Voided);
    EXPECT_TRUE(chequeRegister.Row(first.Id)->Voided);
    // Only the new 1500 is committed, because the replaced row is void.
    EXPECT_EQ(chequeRegister.Totals(accountId).Committed, MoneyFromUnits(1500));

    // A cleared row cannot be replaced: nothing is recorded, and the row stays as it was.
    chequeRegister.Clear(again.Id, QDate(2025, 5, 3));
    // Replacing a cleared row gives the same refusal as voiding it.
    EXPECT_EQ(
        Refusal([&] {
            chequeRegister.Record(accountId, std::nullopt, Cheque(QStringLiteral("Anita Rao"), 1500),
                                  QString(), again.Id);
        }),
        QStringLiteral("The cheque on leaf 000102 has been cleared: undo the clearing before voiding it."));
    // Nor a row of another account.
    const int64_t other = AddAccount(QStringLiteral("CA-2"));
    AddBook(other, "000501", "000502");
    // The replaced row must belong to the account being recorded on.
    EXPECT_EQ(Refusal([&] {
                  chequeRegister.Record(other, std::nullopt, Cheque(QStringLiteral("B"), 1), QString(),
                                        first.Id);
              }),
              QStringLiteral("A cheque can only replace a row of its own account."));
    // Neither refused call recorded a row or used a leaf.
    EXPECT_EQ(Leaves(), (QStringList{"000101", "000102"}));
    EXPECT_FALSE(chequeRegister.Row(again.Id)->Voided);
    EXPECT_EQ(chequeRegister.Row(again.Id)->Cleared, QDate(2025, 5, 3));
}

// A cheque with no date is listed before a dated one.
TEST_F(ChequeRegisterTest, ACheckWithoutADateComesFirst)
{
    chequeRegister.Record(accountId, std::nullopt, Cheque(QStringLiteral("Dated"), 1, QDate(2025, 5, 1)));
    ChequeRequest undated = Cheque(QStringLiteral("Undated"), 2);
    undated.DateOn = false;
    chequeRegister.Record(accountId, std::nullopt, undated);
    QStringList payees;
    for (const RegisterRow &row : chequeRegister.Rows({}))
        payees.append(row.Payee);
    EXPECT_EQ(payees, (QStringList{"Undated", "Dated"}));
}
