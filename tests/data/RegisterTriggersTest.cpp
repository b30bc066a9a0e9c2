/*
 * Tests that the register's triggers keep each account's balance columns, last cheque and
 * cheque-book used leaves equal to what its transaction rows give, and that cheque numbers stay
 * unique across transactions. Stored reads what the triggers wrote and FromRows recomputes the
 * same values from the rows, both into a Balances that EXPECT_EQ compares field by field. The
 * first test runs each Sequence on two fresh accounts and compares both after every statement. The
 * second test holds a cheque number open on one connection while a second connection inserts the
 * same number.
 */
#include "DataStoreFixture.h"

#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>
#include <thread>

// The register's triggers keep four balance columns and the last cheque of an account, and the
// used leaves of its cheque books. Whatever rows are inserted, changed or deleted, those must
// equal what the rows themselves give: deposits and withdrawals beyond the account's opening
// amounts, uncleared and cleared cheques, voided rows nowhere, the newest remaining cheque (not
// a deposit or withdrawal) as the last, and in each book the rows numbered with one of its leaves.

namespace {

struct Balances
{
    // Amounts are held as integers in ten-thousandths, so 50.25 is 502500 and sums compare
    // exactly, with no floating-point error.
    qint64 deposit = 0, withdrawal = 0, committed = 0, cleared = 0; // ten-thousandths
    QVariant lastChequeNo, lastIssued;
    // Both Stored and FromRows fill this in CCB_FIRST_LEAF order, so the defaulted == compares
    // book with book by position.
    QList<int> usedLeaves; // of each book, by first leaf

    bool operator==(const Balances &) const = default;
};

// Google Test prints a Balances through this operator when an EXPECT_EQ on two of them fails.
std::ostream &operator<<(std::ostream &out, const Balances &b)
{
    return out << "deposit " << b.deposit << ", withdrawal " << b.withdrawal << ", committed " << b.committed
               << ", cleared " << b.cleared << ", last " << b.lastChequeNo.toString().toStdString() << " at "
               << b.lastIssued.toString().toStdString() << ", used leaves";
    for (int used : b.usedLeaves)
        out << " " << used;
    return out;
}

// Opening amounts the accounts start with: a file from before version 15 kept them in these columns.
constexpr qint64 OpeningDeposit = 1000 * 10000, OpeningWithdrawal = 25 * 10000;

// Reads the values the triggers keep for one account. The account must exist, since first() is
// taken on the result.
Balances Stored(TdmMain &main, qint64 account)
{
    // Each amount is scaled by 10000 and cast to BIGINT inside SQL, so it arrives as an exact
    // integer rather than a floating-point value.
    const QVariantList row =
        Rows(main,
             QStringLiteral(
                 "SELECT CAST(CCAC_DEPOSIT * 10000 AS BIGINT), CAST(CCAC_WITHDRAWAL * 10000 AS BIGINT), "
                 "CAST(CCAC_COMMITTED_AMOUNT * 10000 AS BIGINT), CAST(CCAC_CLEARED_AMOUNT * 10000 AS "
                 "BIGINT), CCAC_LAST_CHEQUE_NO, CCAC_LAST_ISSUED FROM VT_CW_ACCOUNT WHERE CCAC_ID = %1")
                 .arg(account))
            .first();
    // The opening amounts are subtracted so that an account with no rows reads zero, the same as
    // FromRows. For example, a stored deposit of 1300 becomes 3000000 after scaling, and 3000000 -
    // 10000000 = -7000000 ≠ 0, so only deposits beyond the opening amount remain.
    Balances stored{row.at(0).toLongLong() - OpeningDeposit,
                    row.at(1).toLongLong() - OpeningWithdrawal,
                    row.at(2).toLongLong(),
                    row.at(3).toLongLong(),
                    row.at(4),
                    row.at(5),
                    {}};
    for (const QVariantList &book :
         Rows(main, QStringLiteral("SELECT CCB_USED_LEAVES FROM VT_CW_CHEQUE_BOOK WHERE "
                                   "CCB_ACCOUNT = %1 ORDER BY CCB_FIRST_LEAF")
                        .arg(account)))
        stored.usedLeaves.append(book.first().toInt());
    return stored;
}

// Recomputes the same values straight from the account's transaction rows and cheque books, as the
// oracle the stored values must match.
Balances FromRows(TdmMain &main, qint64 account)
{
    Balances sums;
    const auto rows =
        Rows(main, QStringLiteral("SELECT CCT_CHEQUE_NO, CAST(CCT_AMOUNT * 10000 AS BIGINT), CCT_VOIDED, "
                                  "CCT_CLEARING_DATE, CCT_TRAN_DATE FROM VT_CW_TRANSACTION "
                                  "WHERE CCT_ACCOUNT = %1 ORDER BY CCT_ID")
                       .arg(account));
    // Rows arrive in CCT_ID order, so the last cheque kept is the one with the highest ID;
    // CCT_TRAN_DATE plays no part in choosing it.
    for (const QVariantList &row : rows) {
        const QString number = row.at(0).toString();
        const qint64 amount = row.at(1).toLongLong();
        const bool cheque = number != QLatin1String("DEPOSIT") && number != QLatin1String("WITHDRAWAL");
        // These fields are set before the voided check below, so a voided cheque can still be the
        // last cheque here.
        if (cheque) {
            sums.lastChequeNo = number;
            sums.lastIssued = row.at(4);
        }
        if (row.at(2).toString() == QLatin1String("Y"))
            continue;
        // Deposit and withdrawal rows go to their own sums. A cheque goes to committed while its
        // clearing date is null and to cleared once it has one. So clearing a 100 cheque moves
        // 1000000 from committed to cleared.
        qint64 &column = !cheque ? (number == QLatin1String("DEPOSIT") ? sums.deposit : sums.withdrawal)
                                 : (row.at(3).isNull() ? sums.committed : sums.cleared);
        column += amount;
    }
    // Only numbers of exactly six digits can fall in a book. Any other number counts in no book,
    // whatever its numeric value.
    static const QRegularExpression leaf(QStringLiteral("^[0-9]{6}$"));
    for (const QVariantList &book :
         Rows(main, QStringLiteral("SELECT CCB_FIRST_LEAF, CCB_LAST_LEAF FROM "
                                   "VT_CW_CHEQUE_BOOK WHERE CCB_ACCOUNT = %1 ORDER BY "
                                   "CCB_FIRST_LEAF")
                        .arg(account))) {
        const int first = book.at(0).toInt(), last = book.at(1).toInt();
        // Counts all rows, voided ones included, whose number lies in the book's range, with both
        // ends included. For example, book 000101–000102 with c1 000101 and c2 000102 gives 2. B's
        // book from 000102 does not count a B cheque 000101.
        sums.usedLeaves.append(int(std::count_if(rows.begin(), rows.end(), [&](const QVariantList &row) {
            const QString number = row.at(0).toString();
            return leaf.match(number).hasMatch() && number.toInt() >= first && number.toInt() <= last;
        })));
    }
    return sums;
}

// A statement of a sequence: {A} and {B} stand for the two accounts' IDs; rows are named by
// their remark.
struct Sequence
{
    // Given to SCOPED_TRACE, so a failure names its sequence.
    const char *name;
    std::vector<const char *> statements;
};

} // namespace

// Runs every sequence on two new accounts. After each statement it checks both accounts, then
// checks that everything is back to the opening state at the end.
TEST(RegisterTriggers, BalancesAreWhatTheRowsGive)
{
    const Sequence sequences[] = {
        {"cheques issued, cleared, changed, uncleared and deleted",
         {"I c1 {A} 000101 100", "I c2 {A} 000102 50.25", "U c1 CCT_CLEARING_DATE = DATE '2024-05-01'",
          "U c1 CCT_AMOUNT = 120", "U c2 CCT_AMOUNT = 60", "U c1 CCT_CLEARING_DATE = NULL",
          "U c1 CCT_CLEARING_DATE = DATE '2024-05-02', CCT_AMOUNT = 130", "D c2", "D c1"}},
        {"a cheque inserted already cleared, then deleted",
         {"I c1 {A} 000101 70 cleared", "I c2 {A} 000102 5", "D c1", "I c3 {A} 000103 9 cleared", "D c3",
          "D c2"}},
        {"a row changes between cheque, deposit and withdrawal",
         {"I c1 {A} 000101 40", "U c1 CCT_CHEQUE_NO = 'DEPOSIT'",
          "U c1 CCT_CHEQUE_NO = 'WITHDRAWAL', CCT_AMOUNT = 45",
          "U c1 CCT_CHEQUE_NO = '000102', CCT_CLEARING_DATE = DATE '2024-05-01'",
          "U c1 CCT_CHEQUE_NO = 'DEPOSIT', CCT_AMOUNT = 55", "U c1 CCT_CHEQUE_NO = '000103'",
          "U c1 CCT_CHEQUE_NO = 'WITHDRAWAL'", "D c1"}},
        {"voided rows count nowhere",
         {"I c1 {A} 000101 30", "U c1 CCT_VOIDED = 'Y'", "U c1 CCT_AMOUNT = 31",
          "U c1 CCT_CLEARING_DATE = DATE '2024-05-01'", "U c1 CCT_VOIDED = 'N'",
          "I d1 {A} DEPOSIT 500 voided", "U d1 CCT_VOIDED = 'N'",
          "U c1 CCT_VOIDED = 'Y', CCT_CHEQUE_NO = 'WITHDRAWAL'", "D d1", "D c1"}},
        {"a row moves to another account",
         {"I c1 {A} 000101 10", "I c2 {A} 000102 20", "I d1 {A} DEPOSIT 300", "U c2 CCT_ACCOUNT = {B}",
          "U c1 CCT_ACCOUNT = {B}, CCT_CLEARING_DATE = DATE '2024-05-01'", "U d1 CCT_ACCOUNT = {B}",
          "U c2 CCT_ACCOUNT = {A}, CCT_CHEQUE_NO = 'WITHDRAWAL'", "D c1", "D c2", "D d1"}},
        {"the last cheque after deletes and renumbering",
         {"I c1 {A} 000101 1", "I c2 {A} 000102 2", "I d1 {A} DEPOSIT 3", "I c3 {A} 000103 4",
          "I w1 {A} WITHDRAWAL 5", "D c3", "U c2 CCT_CHEQUE_NO = '000199'",
          "U c2 CCT_TRAN_DATE = TIMESTAMP '2024-05-01 10:00:00'", "D c2", "D c1", "I c4 {A} 000104 6", "D d1",
          "D w1", "D c4"}},
        {"many rows in one statement",
         {"I c1 {A} 000101 1", "I c2 {A} 000102 2", "I c3 {B} 000103 3", "I d1 {B} DEPOSIT 4",
          "M UPDATE VT_CW_TRANSACTION SET CCT_CLEARING_DATE = DATE '2024-05-01' WHERE CCT_ACCOUNT IN ({A}, "
          "{B})",
          "M UPDATE VT_CW_TRANSACTION SET CCT_AMOUNT = CCT_AMOUNT * 2 WHERE CCT_ACCOUNT IN ({A}, {B})",
          "M UPDATE VT_CW_TRANSACTION SET CCT_ACCOUNT = {A} WHERE CCT_ACCOUNT = {B}",
          "M DELETE FROM VT_CW_TRANSACTION WHERE CCT_ACCOUNT IN ({A}, {B})"}},
        {"books that change under their rows",
         {"I c1 {A} 000101 1", "I c2 {A} 000150 2", "I c3 {B} 000101 3", "I c4 {B} 0001O2 4",
          "M UPDATE VT_CW_CHEQUE_BOOK SET CCB_FIRST_LEAF = '000101' WHERE CCB_ACCOUNT = {B}",
          "M UPDATE VT_CW_CHEQUE_BOOK SET CCB_LAST_LEAF = '000149' WHERE CCB_FIRST_LEAF = '000103' AND "
          "CCB_ACCOUNT = {A}",
          "M DELETE FROM VT_CW_CHEQUE_BOOK WHERE CCB_FIRST_LEAF = '000101' AND CCB_ACCOUNT = {A}",
          "I c5 {A} 000102 5",
          "M INSERT INTO VT_CW_CHEQUE_BOOK (CCB_ACCOUNT, CCB_FIRST_LEAF, CCB_LAST_LEAF) VALUES ({A}, "
          "'000100', '000102')",
          "M UPDATE VT_CW_CHEQUE_BOOK SET CCB_ACCOUNT = {B}, CCB_FIRST_LEAF = '000200', CCB_LAST_LEAF = "
          "'000299' "
          "WHERE CCB_FIRST_LEAF = '000103' AND CCB_ACCOUNT = {A}",
          "U c2 CCT_CHEQUE_NO = '000201'", "U c2 CCT_ACCOUNT = {B}", "D c1", "D c2", "D c3", "D c4", "D c5"}},
    };

    // The folder is declared before main, so it is destroyed after main.
    TempDataFolder folder;
    TdmMain main;
    main.DataModuleCreate();
    // Counts accounts across all sequences, so each CCAC_NO is new. The third sequence, for
    // example, gets "5" and "6", and the SELECT by number below finds exactly one row.
    int accounts = 0;
    for (const Sequence &sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        // Two fresh accounts for each sequence, with opening amounts.
        QHash<QString, QString> ids;
        for (const char *name : {"A", "B"}) {
            const QString number = QString::number(++accounts);
            // The opening amounts are written in whole units, 1000 and 25, which Stored scales
            // back and subtracts.
            Exec(main,
                 QStringLiteral("INSERT INTO VT_CW_ACCOUNT (CCAC_NO, CCAC_NAME, CCAC_BANK_ID, CCAC_COUNTRY, "
                                "CCAC_DEPOSIT, CCAC_WITHDRAWAL) VALUES ('%1', '%1', 1, 'IN', %2, %3)")
                     .arg(number)
                     .arg(OpeningDeposit / 10000)
                     .arg(OpeningWithdrawal / 10000));
            // The new ID is looked up by CCAC_NO, because the INSERT does not return it.
            ids.insert(
                QLatin1String(name),
                Rows(main,
                     QStringLiteral("SELECT CCAC_ID FROM VT_CW_ACCOUNT WHERE CCAC_NO = '%1'").arg(number))
                    .first()
                    .first()
                    .toString());
        }
        // A's leaves in two books, B's in one that leaves some numbers out.
        for (const auto &[account, first, last] :
             {std::tuple{"A", "000101", "000102"}, {"A", "000103", "000199"}, {"B", "000102", "000150"}})
            Exec(main,
                 QStringLiteral("INSERT INTO VT_CW_CHEQUE_BOOK (CCB_ACCOUNT, CCB_FIRST_LEAF, CCB_LAST_LEAF) "
                                "VALUES (%1, '%2', '%3')")
                     .arg(ids.value(QLatin1String(account)), QLatin1String(first), QLatin1String(last)));
        // Remarks such as c1 recur in every sequence. The condition therefore also limits the
        // match to this sequence's two accounts, while still finding a row that moved between A
        // and B.
        const auto named = [&](const QString &remark) {
            return QStringLiteral("CCT_REMARK = '%1' AND CCT_ACCOUNT IN (%2, %3)")
                .arg(remark, ids.value(QStringLiteral("A")), ids.value(QStringLiteral("B")));
        };
        for (const char *text : sequence.statements) {
            SCOPED_TRACE(text);
            QString step = QString::fromLatin1(text);
            for (auto id = ids.cbegin(); id != ids.cend(); ++id)
                step.replace(QLatin1Char('{') + id.key() + QLatin1Char('}'), id.value());
            // Drops the letter and its space, leaving the statement's arguments.
            const QString rest = step.mid(2);
            const QStringList words = rest.split(QLatin1Char(' '));
            QString sql;
            switch (step.at(0).toLatin1()) {
            case 'I': { // I remark account number amount [cleared|voided]
                const QString state = words.size() < 5 ? QStringLiteral("NULL, 'N'")
                                      : words.at(4) == QLatin1String("cleared")
                                          ? QStringLiteral("DATE '2024-04-30', 'N'")
                                          : QStringLiteral("NULL, 'Y'");
                // The number is quoted, so 000101 keeps its leading zeros, and DEPOSIT or
                // WITHDRAWAL go in as text.
                sql =
                    QStringLiteral(
                        "INSERT INTO VT_CW_TRANSACTION (CCT_REMARK, CCT_ACCOUNT, CCT_CHEQUE_NO, CCT_AMOUNT, "
                        "CCT_CLEARING_DATE, CCT_VOIDED) VALUES ('%1', %2, '%3', %4, %5)")
                        .arg(words.at(0), words.at(1), words.at(2), words.at(3), state);
                break;
            }
            case 'U': // U remark assignments
                sql = QStringLiteral("UPDATE VT_CW_TRANSACTION SET %1 WHERE %2")
                          .arg(rest.mid(words.at(0).size() + 1), named(words.at(0)));
                break;
            case 'D': // D remark
                sql = QStringLiteral("DELETE FROM VT_CW_TRANSACTION WHERE %1").arg(named(words.at(0)));
                break;
            default: // M statement
                sql = rest;
            }
            // Both accounts are checked after every statement, since a move or a book change
            // alters the other account as well.
            Exec(main, sql);
            for (auto id = ids.cbegin(); id != ids.cend(); ++id)
                EXPECT_EQ(Stored(main, id.value().toLongLong()), FromRows(main, id.value().toLongLong()))
                    << "account " << id.key().toStdString();
        }
        // Every sequence ends with its rows gone: back to the opening amounts, no cheque, no leaf used.
        for (const QString &id : ids) {
            Balances none;
            // Books are never deleted with the rows, and M statements can move them. So the
            // expected list takes its length from the books the account has now, each with zero
            // leaves used.
            none.usedLeaves = QList<int>(Stored(main, id.toLongLong()).usedLeaves.size(), 0);
            // Besides zero leaves, none expects zero amounts beyond the opening ones and null
            // last-cheque fields.
            EXPECT_EQ(Stored(main, id.toLongLong()), none) << "account " << id.toStdString();
        }
    }
}

// Two connections to one file stand for two users issuing the same cheque number.
TEST(RegisterTriggers, TwoTransactionsNeverStoreOneChequeNumberTwice)
{
    TempDataFolder folder;
    TdmMain first;
    first.DataModuleCreate();
    Exec(first, QStringLiteral("INSERT INTO VT_CW_ACCOUNT (CCAC_NO, CCAC_NAME, CCAC_BANK_ID, CCAC_COUNTRY) "
                               "VALUES ('1', 'One', 1, 'IN')"));
    const QString insert =
        QStringLiteral("INSERT INTO VT_CW_TRANSACTION (CCT_ACCOUNT, CCT_CHEQUE_NO, CCT_AMOUNT) "
                       "VALUES (1, '000101', %1)");
    TdmMain second;
    second.DataModuleCreate();

    // The first holds the number in a transaction it has not committed; the unique trigger of the
    // second cannot see that row, the unique index can: the second waits, then is refused.
    Transaction open(first);
    first.ibcqueDB().SetSQL(insert.arg(1));
    first.ibcqueDB().Execute();
    // Stays 0 if the second insert succeeds, so a missing refusal fails the expectation below.
    intptr_t refused = 0;
    // The second insert blocks until the first transaction ends, so it runs on its own thread
    // while this thread commits.
    std::thread other([&] {
        try {
            Exec(second, insert.arg(2));
        } catch (const FbError &e) {
            refused = e.Code();
        }
    });
    // Gives the other thread time to issue its insert while the first row is still uncommitted.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    open.Commit();
    other.join();
    // "attempt to store duplicate value in unique index": a plain index, not a key constraint
    EXPECT_EQ(refused, 335544349);
    // Only the first transaction's row, with amount 1, was stored.
    EXPECT_EQ(Rows(first, QStringLiteral("SELECT CCT_AMOUNT FROM VT_CW_TRANSACTION")),
              (QList<QVariantList>{{1.0}}));
    // Deposits and withdrawals repeat as before.
    Exec(second,
         QStringLiteral("INSERT INTO VT_CW_TRANSACTION (CCT_ACCOUNT, CCT_CHEQUE_NO) VALUES (1, 'DEPOSIT')"));
    // A second DEPOSIT on the same account must not throw, since uniqueness covers only cheque
    // numbers.
    Exec(second,
         QStringLiteral("INSERT INTO VT_CW_TRANSACTION (CCT_ACCOUNT, CCT_CHEQUE_NO) VALUES (1, 'DEPOSIT')"));
}
