/*
 * Tests AccountList over a fresh data file per test: adding, finding, editing and deleting
 * accounts; the checks on their fields; cheque books and their overlap rules; and how NextLeaf
 * picks the lowest free leaf. The fixture builds its TempDataFolder, then TdmMain, then an
 * AccountList over that main, in member order, and creates the data module in its constructor.
 * Register rows are written by raw SQL through Row and Exec, outside AccountList, so the tests see
 * how the list reads rows it did not write.
 */
#include "DataStoreFixture.h"

#include "data/AccountList.h"

#include <functional>
#include <gtest/gtest.h>

// Found by argument lookup: the records are in the global namespace.
static std::ostream &operator<<(std::ostream &out, const Account &a)
{
    // Prints every field, so a failed comparison shows which one differs. An unset optional prints
    // as "-", which tells it apart from an offset of 0.
    auto optional = [](const auto &value) {
        return value ? QString::number(int(*value)) : QStringLiteral("-");
    };
    return out << a.Id << " " << a.Number.toStdString() << " " << a.Name.toStdString() << " bank " << a.BankId
               << (a.AlternateLayout ? " alternate" : "") << " [" << a.Ifsc.toStdString() << " "
               << a.Micr.toStdString() << " " << a.ShortNumber.toStdString() << " "
               << a.TransactionCode.toStdString() << "] pps " << a.PositivePayThreshold << " offsets "
               << optional(a.PrinterOffsetX).toStdString() << " " << optional(a.PrinterOffsetY).toStdString()
               << " width " << optional(a.PrinterWidthExt).toStdString() << " shift "
               << optional(a.ShiftAcPayee).toStdString();
}

// UsedLeaves is the count of the book's leaves that the register uses, as
// AccountListTest.ChequeBooksKeepTheirLeavesApart checks.
static std::ostream &operator<<(std::ostream &out, const ChequeBook &b)
{
    return out << b.Id << " of " << b.AccountId << ": " << b.FirstLeaf.toStdString() << "-"
               << b.LastLeaf.toStdString() << " received " << b.Received.toString(Qt::ISODate).toStdString()
               << ", " << b.UsedLeaves << " used";
}

namespace {

// A data file of the newest version in a folder of its own, with the account module on it.
class AccountListTest : public ::testing::Test
{
protected:
    // The constructor body runs after all members are built: the folder exists first, and list
    // already holds main when the data module is created.
    AccountListTest() { main.DataModuleCreate(); }

    // The fewest fields the tests set for an account that Add accepts. Every optional field is
    // left unset.
    static Account Plain(const QString &number, const QString &name)
    {
        Account account;
        account.Number = number;
        account.Name = name;
        account.BankId = 1;
        return account;
    }

    // Records a register row as a printed cheque, a deposit or a withdrawal does.
    void Row(int64_t account, const QString &number, bool voided = false)
    {
        // Writes straight into the register table with amount 10, and CCT_VOIDED 'Y' for a voided
        // row or 'N' otherwise. The values are pasted into the SQL text, so callers pass plain
        // leaf strings.
        Exec(main, QStringLiteral(
                       "INSERT INTO VT_CW_TRANSACTION (CCT_ACCOUNT, CCT_CHEQUE_NO, CCT_AMOUNT, CCT_VOIDED) "
                       "VALUES (%1, '%2', 10, '%3')")
                       .arg(account)
                       .arg(number, voided ? QStringLiteral("Y") : QStringLiteral("N")));
    }

    // Every book here is received on one fixed date. The method returns the new book's id.
    int64_t Book(int64_t account, const char *first, const char *last)
    {
        return list.AddBook({0, account, QLatin1String(first), QLatin1String(last), QDate(2025, 4, 1)});
    }

    // Declared in the order they must be built: folder, then main, then list over main.
    TempDataFolder folder;
    TdmMain main;
    AccountList list{main};
};

} // namespace

TEST_F(AccountListTest, AccountsReadBackAsStored)
{
    Account current;
    // A padded number and name and a lowercase IFSC. They are stored as Normalized() gives them:
    // trimmed and uppercased.
    current.Number = QStringLiteral(" 50100012345678 ");
    current.Name = QStringLiteral(" Current ");
    current.BankId = 3;
    current.AlternateLayout = true;
    current.Ifsc = QStringLiteral(" hdfc0000123 ");
    current.Micr = QStringLiteral("400240015");
    current.ShortNumber = QStringLiteral("012345");
    current.TransactionCode = QStringLiteral("11");
    current.PositivePayThreshold = ParseMoney(QStringLiteral("200000.5001"));
    // Offsets and width are set here, even to 0 or false, so the read-back must keep them set.
    current.PrinterOffsetX = -12;
    current.PrinterOffsetY = 7;
    current.PrinterWidthExt = 0;
    current.ShiftAcPayee = false;
    current.Id = list.Add(current);
    const Account savings = Plain(QStringLiteral("SB-1"), QStringLiteral("Alpha savings"));
    const int64_t savingsId = list.Add(savings);

    Account stored = current.Normalized();
    EXPECT_EQ(stored.Ifsc, QStringLiteral("HDFC0000123"));
    EXPECT_EQ(stored.Number, QStringLiteral("50100012345678"));
    Account expectedSavings = savings;
    expectedSavings.Id = savingsId;
    EXPECT_EQ(list.List(), (QVector<Account>{expectedSavings, stored})); // by name
    // Find trims the number it is given, just as the stored number was trimmed.
    EXPECT_EQ(list.Find(QStringLiteral(" 50100012345678")), stored);
    EXPECT_EQ(list.Find(QStringLiteral("SB-2")), std::nullopt);
    // Nothing given: the options decide, and Positive Pay starts at 50,000.00.
    EXPECT_EQ(list.Find(QStringLiteral("SB-1"))->PositivePayThreshold, MoneyFromUnits(50000));

    // An edit changes the fields and nothing that the register keeps.
    Exec(main, QStringLiteral("INSERT INTO VT_CW_TRANSACTION (CCT_ACCOUNT, CCT_CHEQUE_NO, CCT_AMOUNT) "
                              "VALUES (%1, 'DEPOSIT', 300)")
                   .arg(stored.Id));
    // Every field is changed, including clearing MICR and unsetting offset X.
    stored.Number = QStringLiteral("50100012345679");
    stored.Name = QStringLiteral("Current (new)");
    stored.AlternateLayout = false;
    stored.Micr.clear();
    stored.PositivePayThreshold = 0;
    stored.PrinterOffsetX.reset();
    stored.PrinterWidthExt = -100;
    stored.ShiftAcPayee = true;
    list.Edit(stored);
    EXPECT_EQ(list.Find(QStringLiteral("50100012345679")), stored);
    EXPECT_EQ(list.Find(QStringLiteral("50100012345678")), std::nullopt);
    // After the edit the deposit column still holds 300, and the cleared MICR reads back as NULL
    // rather than an empty string.
    EXPECT_EQ(
        Rows(main, QStringLiteral("SELECT CCAC_DEPOSIT, CCAC_MICR FROM VT_CW_ACCOUNT WHERE CCAC_ID = %1")
                       .arg(stored.Id)),
        (QList<QVariantList>{{300.0, QVariant()}}));
}

TEST_F(AccountListTest, TheFirstBankOfTheCatalogueIsABank)
{
    // Axis Bank's identifier is 0.
    Account axis = Plain(QStringLiteral("SB-0"), QStringLiteral("Axis savings"));
    axis.BankId = 0;
    EXPECT_EQ(AccountProblem(axis), QString());
    axis.Id = list.Add(axis);
    EXPECT_EQ(list.Find(QStringLiteral("SB-0")), axis);
    // A default Account carries NoBank, so an unset bank cannot be mistaken for the bank whose
    // identifier is 0.
    EXPECT_EQ(Account().BankId, Account::NoBank);
}

TEST_F(AccountListTest, AnAccountOfAnOlderFileReadsAsOneWithNothingSet)
{
    // As the program before version 21 left it: only the columns it knew, their defaults for the rest.
    Exec(main, QStringLiteral("INSERT INTO VT_CW_ACCOUNT (CCAC_NO, CCAC_NAME, CCAC_BANK_ID, CCAC_COUNTRY) "
                              "VALUES ('SB-9', 'Old', 12, 'IN')"));
    // Plain leaves every field at its default, so the row written with only the older columns must
    // read back equal to it, with bank 12.
    Account expected = Plain(QStringLiteral("SB-9"), QStringLiteral("Old"));
    expected.BankId = 12;
    const std::optional<Account> old = list.Find(QStringLiteral("SB-9"));
    ASSERT_TRUE(old);
    expected.Id = old->Id;
    EXPECT_EQ(*old, expected);
}

TEST_F(AccountListTest, AFieldOfTheWrongFormIsRefusedByName)
{
    const struct
    {
        std::function<void(Account &)> change;
        const char *message;
    } cases[] = {
        {[](Account &a) { a.Number = QStringLiteral("  "); }, "The account number cannot be empty."},
        {[](Account &a) { a.Number = QString(31, QLatin1Char('1')); },
         "The account number cannot be more than 30 characters."},
        {[](Account &a) { a.Number = QStringLiteral("12 34"); },
         "The account number \"12 34\" can hold only letters A to Z, digits, \"-\" and \"/\"."},
        {[](Account &a) { a.Number = QStringLiteral("\u0661\u0662\u0663"); },
         "The account number \"\u0661\u0662\u0663\" can hold only letters A to Z, digits, \"-\" and \"/\"."},
        {[](Account &a) { a.Name = QString(); }, "The account name cannot be empty."},
        {[](Account &a) { a.Name = QString(51, QLatin1Char('n')); },
         "The account name cannot be more than 50 characters."},
        {[](Account &a) { a.Name = QStringLiteral("Current\tHDFC"); },
         "The account name cannot hold line breaks or tabs."},
        {[](Account &a) { a.BankId = Account::NoBank; }, "The account has no bank."},
        {[](Account &a) { a.Ifsc = QStringLiteral("SBIN1001234"); },
         "The IFSC \"SBIN1001234\" is not one: it has 11 characters: four letters, the digit 0, then six "
         "letters or "
         "digits, such as SBIN0001234."},
        {[](Account &a) { a.Ifsc = QStringLiteral("SBIN000123"); }, "The IFSC \"SBIN000123\" is not one"},
        {[](Account &a) { a.Ifsc = QStringLiteral("SB1N0001234"); }, "The IFSC \"SB1N0001234\" is not one"},
        {[](Account &a) { a.Ifsc = QStringLiteral("SBIN000123-"); }, "The IFSC \"SBIN000123-\" is not one"},
        {[](Account &a) { a.Micr = QStringLiteral("40024001"); },
         "The MICR code \"40024001\" is not one: it has 9 digits."},
        {[](Account &a) { a.Micr = QStringLiteral("4002400\u0661\u0665"); },
         "The MICR code \"4002400\u0661\u0665\" is not one"},
        {[](Account &a) { a.ShortNumber = QStringLiteral("12345"); },
         "The short account number \"12345\" is not one: it has 6 digits."},
        {[](Account &a) { a.TransactionCode = QStringLiteral("1O"); },
         "The transaction code \"1O\" is not one: it has 2 digits, such as 10 (savings), 11 (current), 29 or "
         "31 "
         "(payable at par)."},
        {[](Account &a) { a.PositivePayThreshold = -1; }, "The Positive Pay threshold cannot be negative."},
        {[](Account &a) { a.PrinterOffsetX = 1001; },
         "The printer offset X of the account must be a whole number from -1000 to 1000."},
        {[](Account &a) { a.PrinterOffsetY = -1001; }, "The printer offset Y of the account must be"},
        {[](Account &a) { a.PrinterWidthExt = 101; },
         "The width extension of the account must be a whole number from -100 to 100."},
    };
    // An account already listed, so each case is also tried as an Edit of it.
    Account listed = Plain(QStringLiteral("SB-1"), QStringLiteral("Savings"));
    listed.Id = list.Add(listed);
    // Each change is applied to a new account for Add and to the listed one for Edit. Both must be
    // refused with exactly AccountProblem's message, which need only start with the case's text.
    // For example: 31 characters where the number allows at most 30, a space in "12 34", or a MICR
    // code of eight digits where nine are needed.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        Account account = Plain(QStringLiteral("SB-2"), QStringLiteral("Other"));
        c.change(account);
        const QString message = QString::fromUtf8(c.message);
        EXPECT_TRUE(AccountProblem(account).startsWith(message)) << AccountProblem(account).toStdString();
        EXPECT_EQ(Refusal([&] { list.Add(account); }), AccountProblem(account));
        Account edited = listed;
        c.change(edited);
        EXPECT_EQ(Refusal([&] { list.Edit(edited); }), AccountProblem(edited));
    }
    // No refused Add or Edit changed the list.
    EXPECT_EQ(list.List(), QVector<Account>{listed});
}

TEST_F(AccountListTest, AnAccountNumberIsListedOnce)
{
    list.Add(Plain(QStringLiteral("SB-1"), QStringLiteral("Savings")));
    // Letter case does not tell numbers apart.
    EXPECT_EQ(Refusal([&] { list.Add(Plain(QStringLiteral("sb-1"), QStringLiteral("Again"))); }),
              QStringLiteral("An account numbered sb-1 is already listed."));
    Account other = Plain(QStringLiteral("SB-2"), QStringLiteral("Other"));
    other.Id = list.Add(other);
    Account renamed = other;
    renamed.Number = QStringLiteral("SB-1");
    // Editing another account onto a number already taken is refused the same way, and SB-2 is
    // left as it was.
    EXPECT_EQ(Refusal([&] { list.Edit(renamed); }),
              QStringLiteral("An account numbered SB-1 is already listed."));
    EXPECT_EQ(list.Find(QStringLiteral("SB-2")), other);
    EXPECT_EQ(list.List().size(), 2);
}

TEST_F(AccountListTest, DeletingAnAccountTakesItsBooksAndRegisterRows)
{
    Account gone = Plain(QStringLiteral("SB-1"), QStringLiteral("Gone"));
    gone.Id = list.Add(gone);
    Account kept = Plain(QStringLiteral("SB-2"), QStringLiteral("Kept"));
    kept.Id = list.Add(kept);
    Book(gone.Id, "000101", "000150");
    const int64_t keptBook = Book(kept.Id, "000101", "000150");
    Row(gone.Id, QStringLiteral("000101"));
    Row(gone.Id, QStringLiteral("000102"), true);
    Row(gone.Id, QStringLiteral("DEPOSIT"));
    Row(kept.Id, QStringLiteral("000101"));

    // RegisterRowCount counts every row of the account, voided and deposit rows included, which
    // gives 3 for the account about to go.
    EXPECT_EQ(list.RegisterRowCount(gone.Id), 3);
    EXPECT_EQ(list.RegisterRowCount(kept.Id), 1);
    // Delete removes the account together with its books and rows. The other account's book and
    // row stay.
    EXPECT_TRUE(list.Delete(gone.Id));
    EXPECT_EQ(list.List(), QVector<Account>{kept});
    EXPECT_EQ(list.RegisterRowCount(gone.Id), 0);
    EXPECT_EQ(list.Books(gone.Id), QVector<ChequeBook>());
    EXPECT_EQ(Rows(main, QStringLiteral("SELECT COUNT(*) FROM VT_CW_CHEQUE_BOOK")).first().first().toInt(),
              1);
    EXPECT_EQ(list.RegisterRowCount(kept.Id), 1);
    EXPECT_EQ(list.Books(kept.Id).first().Id, keptBook);

    // A second Delete finds nothing and returns false. Editing the deleted account, or adding a
    // book to it, is refused with a message naming the cause.
    EXPECT_FALSE(list.Delete(gone.Id));
    EXPECT_EQ(Refusal([&] { list.Edit(gone); }),
              QStringLiteral(
                  "The account SB-1 is no longer in the data file: another program may have deleted it."));
    EXPECT_EQ(Refusal([&] { Book(gone.Id, "000201", "000250"); }),
              QStringLiteral(
                  "The account of the cheque book is no longer in the data file: another program may have "
                  "deleted it."));
}

TEST_F(AccountListTest, ChequeBooksKeepTheirLeavesApart)
{
    const int64_t account = list.Add(Plain(QStringLiteral("SB-1"), QStringLiteral("Savings")));
    const int64_t other = list.Add(Plain(QStringLiteral("SB-2"), QStringLiteral("Other")));
    // The book of later leaves is added first, yet Books lists the 000101 book first.
    const int64_t second = Book(account, "000151", "000200");
    // A cheque recorded before its book was: the book counts its leaf as used.
    Row(account, QStringLiteral("000120"));
    const int64_t first =
        list.AddBook({0, account, QStringLiteral("000101"), QStringLiteral("000150"), QDate(2024, 12, 31)});
    // 000151 falls in the second book, so each book counts one used leaf.
    Row(account, QStringLiteral("000151"));
    EXPECT_EQ(list.Books(account), (QVector<ChequeBook>{{first, account, QStringLiteral("000101"),
                                                         QStringLiteral("000150"), QDate(2024, 12, 31), 1},
                                                        {second, account, QStringLiteral("000151"),
                                                         QStringLiteral("000200"), QDate(2025, 4, 1), 1}}));

    // Leaf ranges include both ends. Sharing only 000101 is an overlap, and so is a range lying
    // inside a book.
    EXPECT_EQ(Refusal([&] { Book(account, "000090", "000101"); }),
              QStringLiteral(
                  "The leaves 000090 to 000101 overlap the cheque book of leaves 000101 to 000150 of the "
                  "account."));
    EXPECT_EQ(Refusal([&] { Book(account, "000160", "000170"); }),
              QStringLiteral(
                  "The leaves 000160 to 000170 overlap the cheque book of leaves 000151 to 000200 of the "
                  "account."));
    // The same leaves in another account's book are that account's.
    Book(other, "000101", "000200");

    const struct
    {
        ChequeBook book;
        const char *message;
    } refused[] = {
        {{0, account, QStringLiteral("00301"), QStringLiteral("000400"), QDate(2025, 1, 1)},
         "The first leaf \"00301\" is not a leaf number: it has 6 digits, such as 000101."},
        {{0, account, QStringLiteral("000301"), QStringLiteral("\u0660\u0660\u0660\u0664\u0660\u0660"),
          QDate(2025, 1, 1)},
         "The last leaf \"\u0660\u0660\u0660\u0664\u0660\u0660\" is not a leaf number: it has 6 digits, such "
         "as 000101."},
        {{0, account, QStringLiteral("000400"), QStringLiteral("000301"), QDate(2025, 1, 1)},
         "The first leaf 000400 of the cheque book comes after its last leaf 000301."},
        {{0, account, QStringLiteral("000301"), QStringLiteral("000400"), QDate()},
         "The date the cheque book was received is missing."},
    };
    // Each malformed book gets the same message from ChequeBookProblem and from AddBook. The cases
    // are a five-digit leaf, a leaf in another script's digits, a first leaf after the last, and a
    // missing received date.
    for (const auto &r : refused) {
        SCOPED_TRACE(r.message);
        EXPECT_EQ(ChequeBookProblem(r.book), QString::fromUtf8(r.message));
        EXPECT_EQ(Refusal([&] { list.AddBook(r.book); }), QString::fromUtf8(r.message));
    }
    EXPECT_EQ(list.Books(account).size(), 2);

    // DeleteBook returns true once, then false when the book is already gone.
    EXPECT_TRUE(list.DeleteBook(first));
    EXPECT_FALSE(list.DeleteBook(first));
    EXPECT_EQ(list.Books(account).size(), 1);
    Book(account, "000090", "000150"); // the leaves are free again
}

TEST_F(AccountListTest, TheNextLeafIsTheLowestThatNoRowUses)
{
    const int64_t account = list.Add(Plain(QStringLiteral("SB-1"), QStringLiteral("Savings")));
    const int64_t other = list.Add(Plain(QStringLiteral("SB-2"), QStringLiteral("Other")));
    EXPECT_EQ(list.NextLeaf(account), std::nullopt); // no book

    Book(account, "000201", "000203");
    // The books are added out of order, yet the lowest leaf across all books comes first.
    Book(account, "000101", "000105");
    EXPECT_EQ(list.NextLeaf(account), QStringLiteral("000101"));

    // 000103 was damaged and skipped without a row: it stays the lowest free leaf.
    for (const char *leaf : {"000101", "000102", "000104"})
        Row(account, QLatin1String(leaf));
    EXPECT_EQ(list.NextLeaf(account), QStringLiteral("000103"));
    // Rows that use no leaf of this account's books.
    Row(account, QStringLiteral("DEPOSIT"));
    Row(account, QStringLiteral("WITHDRAWAL"));
    Row(account, QStringLiteral("000999"));
    Row(account, QStringLiteral("00103"));
    Row(other, QStringLiteral("000103"));
    // So 000103 is still the next leaf. SB-2 has no book, so it has no next leaf.
    EXPECT_EQ(list.NextLeaf(account), QStringLiteral("000103"));
    EXPECT_EQ(list.NextLeaf(other), std::nullopt);

    // A voided leaf is used up.
    Row(account, QStringLiteral("000103"), true);
    // 000104 is already used, so the next free leaf is 000105.
    EXPECT_EQ(list.NextLeaf(account), QStringLiteral("000105"));
    Row(account, QStringLiteral("000105"));
    EXPECT_EQ(list.NextLeaf(account), QStringLiteral("000201")); // on into the next book
    // The file takes a number in the digits of another script for the leaf it reads as.
    Row(account, QStringLiteral("\u0660\u0660\u0660\u0662\u0660\u0661"));
    // That row used up 000201, so 000202 is next.
    EXPECT_EQ(list.NextLeaf(account), QStringLiteral("000202"));
    Row(account, QStringLiteral("000202"));
    Row(account, QStringLiteral("000203"));
    EXPECT_EQ(list.NextLeaf(account), std::nullopt); // every leaf used

    // A book received later with lower numbers comes first.
    Book(account, "000001", "000002");
    EXPECT_EQ(list.NextLeaf(account), QStringLiteral("000001"));
}
