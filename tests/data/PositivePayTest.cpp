/*
 * Tests PositivePay, which selects an account's cheques that are due for a positive pay report and
 * marks them as reported. The fixture creates a data file with two accounts and inserts register
 * rows by direct SQL, each committed on its own. It reads results back as cheque numbers through
 * Select and as export marks through a query. Cases cover the selection rules (threshold, voided,
 * already reported, rows that are not cheques, date bounds and the "all" flag), reading each field
 * as stored, marking that keeps a cheque's first mark, and refusals that leave every mark
 * unchanged when another connection has changed, or is still changing, a selected cheque.
 */
#include "DataStoreFixture.h"

#include "data/AccountList.h"
#include "data/PositivePay.h"

#include <gtest/gtest.h>

namespace {

// A data file with two accounts and a register of cheques around the first one's threshold.
class PositivePayTest : public ::testing::Test
{
protected:
    // The second account copies the first with only the number changed, so a cheque that appears
    // on it and not in the results shows that Select keeps to one account.
    PositivePayTest()
    {
        main.DataModuleCreate();
        Account first;
        first.Number = QStringLiteral("001100200300");
        first.Name = QStringLiteral("Main");
        first.BankId = 1;
        account = accounts.Add(first);
        Account second = first;
        second.Number = QStringLiteral("999");
        other = accounts.Add(second);
    }

    // Records a register row directly, as the register does after a print; its ID.
    int64_t Row(int64_t onAccount, const QString &number, const QString &amount, const QString &date,
                const QString &payee = QStringLiteral("A Payee"), bool voided = false)
    {
        // Each row is committed in its own Transaction, so it is visible to Select and to other
        // connections before the test goes on.
        Transaction unit(main);
        FbStatement &query = main.ibcqueDB();
        query.SetSQL(QStringLiteral(
            "INSERT INTO VT_CW_TRANSACTION (CCT_ACCOUNT, CCT_CHEQUE_NO, CCT_AMOUNT, CCT_DATE, CCT_PAYEE, "
            "CCT_VOIDED) VALUES (:ACCOUNT, :NO, :AMOUNT, :DATE, :PAYEE, :VOIDED) RETURNING CCT_ID"));
        query.SetParam(QStringLiteral("ACCOUNT"), onAccount);
        query.SetParam(QStringLiteral("NO"), number);
        query.SetParam(QStringLiteral("AMOUNT"), amount);
        // An empty date string stores NULL, as for a cheque printed without a date.
        if (date.isEmpty())
            query.SetNull(QStringLiteral("DATE"));
        else
            query.SetParam(QStringLiteral("DATE"), date);
        query.SetParam(QStringLiteral("PAYEE"), payee);
        query.SetParam(QStringLiteral("VOIDED"), voided ? QStringLiteral("Y") : QStringLiteral("N"));
        query.Execute();
        // RETURNING puts the new CCT_ID in field 0 after Execute.
        const int64_t id = query.Field(0).toLongLong();
        query.Close();
        unit.Commit();
        return id;
    }

    // The register that the selection cases read.
    void FillRegister()
    {
        Row(account, QStringLiteral("000101"), QStringLiteral("50000"), QStringLiteral("2025-04-01"));
        Row(account, QStringLiteral("000102"), QStringLiteral("49999.99"), QStringLiteral("2025-04-10"));
        Row(account, QStringLiteral("000103"), QStringLiteral("70000"), QStringLiteral("2025-04-11"),
            QStringLiteral("Voided"), true);
        Row(account, QStringLiteral("DEPOSIT"), QStringLiteral("90000"), QStringLiteral("2025-04-12"));
        Row(account, QStringLiteral("WITHDRAWAL"), QStringLiteral("90000"), QStringLiteral("2025-04-12"));
        const int64_t reported =
            Row(account, QStringLiteral("000104"), QStringLiteral("80000"), QStringLiteral("2025-04-20"));
        // The mark is set by SQL and not through Stamp, so 000104 reads as reported by an earlier
        // run.
        Exec(main, QStringLiteral("UPDATE VT_CW_TRANSACTION SET CCT_PPS_EXPORTED = TIMESTAMP '2025-04-21 "
                                  "09:00:00' WHERE CCT_ID = %1")
                       .arg(reported));
        // Inserted before 000105, yet expected after it in every list below, so results come in
        // cheque-number order and not in insertion order.
        Row(account, QStringLiteral("000106"), QStringLiteral("100000"), QString()); // printed undated
        Row(account, QStringLiteral("000105"), QStringLiteral("60000.5"), QStringLiteral("2025-05-10"));
        // A large cheque on the other account, within every date range used below, that must never
        // be listed.
        Row(other, QStringLiteral("000107"), QStringLiteral("90000"), QStringLiteral("2025-04-15"));
    }

    QStringList Numbers(const PositivePaySelection &selection)
    {
        QStringList numbers;
        // Selects only the fixture's first account.
        for (const PositivePayCheque &cheque : pps.Select(account, selection))
            numbers.append(cheque.Number);
        return numbers;
    }

    QList<QVariantList> Stamps()
    {
        // Rows with no export mark are left out, so the list holds only reported cheques, ordered
        // by number.
        return Rows(main, QStringLiteral("SELECT CCT_CHEQUE_NO, CCT_PPS_EXPORTED FROM VT_CW_TRANSACTION "
                                         "WHERE CCT_PPS_EXPORTED IS NOT NULL ORDER BY CCT_CHEQUE_NO"));
    }

    TempDataFolder folder;
    TdmMain main;
    AccountList accounts{main};
    PositivePay pps{main};
    int64_t account = 0, other = 0;
};

} // namespace

TEST_F(PositivePayTest, SelectsTheChequesDueForReport)
{
    FillRegister();
    const QDate april1(2025, 4, 1), april20(2025, 4, 20), may10(2025, 5, 10);
    // Each selection is {from, to, all}. In "from a day on", 000104 of April 20 is left out as
    // already reported and undated 000106 is left out because a date bound is set, which leaves
    // 000105. In "a range with all", 000103 is void, the deposit is not a cheque, and 000106 and
    // 000105 fall outside the range.
    const struct
    {
        const char *name;
        PositivePaySelection selection;
        QStringList expected;
    } cases[] = {
        {"at or above the threshold, not void, not reported, cheques only, undated too",
         {},
         {"000101", "000105", "000106"}},
        {"all: below the threshold and reported ones too, never void ones",
         {{}, {}, true},
         {"000101", "000102", "000104", "000105", "000106"}},
        {"from a day on, that day included", {april20, {}, false}, {"000105"}},
        {"up to a day, that day included", {{}, april1, false}, {"000101"}},
        {"a range with all", {april1, april20, true}, {"000101", "000102", "000104"}},
        {"a range of one day", {may10, may10, true}, {"000105"}},
        {"a range without cheques", {QDate(2026, 1, 1), {}, true}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Numbers(c.selection), c.expected);
    }

    // The threshold is the account's own: raised, the cheque at 50,000 drops out; lowered to nothing,
    // every cheque not void and not reported is due.
    Account changed = *accounts.Find(QStringLiteral("001100200300"));
    // Raised above 50,000, the threshold leaves 000101 out. Set to 0, it brings in 000102; 000104
    // stays out as reported and 000103 as void.
    changed.PositivePayThreshold = MoneyFromUnits(50'001);
    accounts.Edit(changed);
    EXPECT_EQ(Numbers({}), (QStringList{"000105", "000106"}));
    changed.PositivePayThreshold = 0;
    accounts.Edit(changed);
    EXPECT_EQ(Numbers({}), (QStringList{"000101", "000102", "000105", "000106"}));
}

TEST_F(PositivePayTest, ReadsEachChequeAsStored)
{
    // The stored "123456.7891" reads as 1'234'567'891, four decimal places kept as an integer. The
    // payee's comma, quotes, equals sign and ampersand come back unchanged, and the mark is an
    // empty QDateTime because nothing was reported.
    const int64_t id = Row(account, QStringLiteral("000042"), QStringLiteral("123456.7891"),
                           QStringLiteral("2025-06-30"), QStringLiteral("=Ravi, \"Kumar\" & Sons"));
    const QVector<PositivePayCheque> cheques = pps.Select(account, {});
    ASSERT_EQ(cheques.size(), 1);
    EXPECT_EQ(cheques.first(),
              (PositivePayCheque{id, QStringLiteral("000042"), QDate(2025, 6, 30), 1'234'567'891,
                                 QStringLiteral("=Ravi, \"Kumar\" & Sons"), QDateTime()}));
}

TEST_F(PositivePayTest, StampMarksTheChequesOnceAndKeepsTheFirstMark)
{
    FillRegister();
    const QDateTime first(QDate(2025, 6, 1), QTime(10, 30, 15, 250));
    // Marks the three cheques due: 000101, 000105 and 000106. 000104 keeps the mark it already
    // had, and afterwards nothing is due.
    pps.Stamp(pps.Select(account, {}), first);
    EXPECT_EQ(Stamps(),
              (QList<QVariantList>{{QStringLiteral("000101"), first},
                                   {QStringLiteral("000104"), QDateTime(QDate(2025, 4, 21), QTime(9, 0))},
                                   {QStringLiteral("000105"), first},
                                   {QStringLiteral("000106"), first}}));
    EXPECT_EQ(Numbers({}), QStringList());

    // Reported again with all, a cheque keeps the moment it first went to the bank.
    const QDateTime second = first.addDays(1);
    // With all, the selection includes cheques already marked. Only 000102 gets the second moment;
    // the earlier marks stay as they were.
    pps.Stamp(pps.Select(account, {{}, {}, true}), second);
    EXPECT_EQ(Stamps(),
              (QList<QVariantList>{{QStringLiteral("000101"), first},
                                   {QStringLiteral("000102"), second},
                                   {QStringLiteral("000104"), QDateTime(QDate(2025, 4, 21), QTime(9, 0))},
                                   {QStringLiteral("000105"), first},
                                   {QStringLiteral("000106"), first}}));
    // The mark holds the payee and amount as reported; the cheque may still be voided.
    EXPECT_THROW(
        Exec(main, QStringLiteral("UPDATE VT_CW_TRANSACTION SET CCT_AMOUNT = 1 WHERE CCT_CHEQUE_NO = "
                                  "'000102'")),
        FbError);
    Exec(main,
         QStringLiteral("UPDATE VT_CW_TRANSACTION SET CCT_VOIDED = 'Y' WHERE CCT_CHEQUE_NO = '000102'"));
    // Once void, 000102 is left out even with all, although it keeps its mark.
    EXPECT_EQ(Numbers({{}, {}, true}), (QStringList{"000101", "000104", "000105", "000106"}));
}

TEST_F(PositivePayTest, AChangeByAnotherProgramSinceTheSelectionMarksNothing)
{
    // Between the selection and the mark, another program has voided, deleted or reported a cheque.
    const struct
    {
        const char *name;
        const char *change;
    } cases[] = {
        {"voided", "UPDATE VT_CW_TRANSACTION SET CCT_VOIDED = 'Y' WHERE CCT_CHEQUE_NO = '000105'"},
        {"deleted", "DELETE FROM VT_CW_TRANSACTION WHERE CCT_CHEQUE_NO = '000105'"},
        {"reported",
         "UPDATE VT_CW_TRANSACTION SET CCT_PPS_EXPORTED = CURRENT_TIMESTAMP WHERE CCT_CHEQUE_NO = "
         "'000105'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty register, so the three due cheques are 000101, 000105 and
        // 000106 every time.
        Exec(main, QStringLiteral("DELETE FROM VT_CW_TRANSACTION"));
        FillRegister();
        const QVector<PositivePayCheque> due = pps.Select(account, {});
        ASSERT_EQ(due.size(), 3);
        TdmMain otherProgram;
        otherProgram.DataModuleCreate();
        // The change is made through a separate TdmMain, as another program would make it.
        Exec(otherProgram, QLatin1String(c.change));
        const QList<QVariantList> before = Stamps();
        try {
            pps.Stamp(due, QDateTime::currentDateTime());
            ADD_FAILURE() << "marked";
        } catch (const Error &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Cheque 000105 was voided, deleted or reported by another "
                                                  "program while this report was made; nothing was reported. "
                                                  "Make the report again."));
        }
        EXPECT_EQ(Stamps(), before); // 000101 was marked before 000105 failed, and is not any more
    }
}

TEST_F(PositivePayTest, AMarkWaitsForAnotherProgramsChangeOfTheSameCheque)
{
    FillRegister();
    const QVector<PositivePayCheque> due = pps.Select(account, {});
    // Another program voids a cheque of the report and commits a moment later; the mark must not
    // report a cheque that is void by then.
    QString refusal;
    {
        // The other connection's void of 000106 is still pending when Stamp runs inside this
        // block. Stamp must refuse and not mark a cheque that is void once that change lands.
        LateCommit otherProgram(
            QStringLiteral("UPDATE VT_CW_TRANSACTION SET CCT_VOIDED = 'Y' WHERE CCT_CHEQUE_NO = '000106'"));
        ASSERT_EQ(otherProgram.Changed, 1);
        try {
            pps.Stamp(due, QDateTime::currentDateTime());
        } catch (const Error &e) {
            refusal = e.Message();
        }
    }
    EXPECT_EQ(refusal,
              QStringLiteral("Another program is changing these cheques; nothing was reported. Make the "
                             "report again when it has finished."));
    // After the block, 000106 is void, so only 000101 and 000105 are due. Neither of them was
    // marked by the refused Stamp.
    EXPECT_EQ(Stamps().size(), 1); // 000104 only, from before
    EXPECT_EQ(Numbers({}), (QStringList{"000101", "000105"}));
}
