/*
 * Tests that a failed read or write leaves the tested connection with no open transaction, and
 * that a failed scope keeps none of its changes. An Observer, on a separate connection to the same
 * file, counts the tested connection's open transactions in the monitoring tables and lists
 * committed payees. ConnectionId gives the attachment id to look for, and Insert adds a payee
 * inside whatever Transaction scope is open.
 */
#include "DataStoreFixture.h"
#include "data/VTDataAddress.h"
#include "data/VTDataEnvelope.h"
#include "data/VTDataPayee.h"

#include <gtest/gtest.h>

namespace {

// What another connection sees of the file: the engine's own view, not this process's.
class Observer
{
public:
    explicit Observer(const QString &file)
    {
        FDatabase.Connect(file, QStringLiteral("sysdba"), QStringLiteral("quoitbend"));
    }

    // The transactions that the connection with this id has open.
    int OpenTransactions(qlonglong connection)
    {
        // MON$ATTACHMENT_ID matches the CURRENT_CONNECTION that ConnectionId reads on the tested
        // side.
        return Count(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = %1")
                         .arg(connection));
    }

    // The committed payees, in order.
    QStringList Payees()
    {
        FbStatement query(FDatabase);
        query.SetSQL(QStringLiteral("SELECT CCP_NAME FROM VT_CW_PAYEE ORDER BY CCP_NAME"));
        query.Open();
        QStringList names;
        while (query.Next())
            names.append(query.Field(0).toString());
        query.Close();
        // Committing ends the observer's own transaction, so the next call sees a fresh snapshot
        // of committed rows and monitoring data.
        FDatabase.Commit();
        return names;
    }

private:
    int Count(const QString &sql)
    {
        FbStatement query(FDatabase);
        query.SetSQL(sql);
        query.Open();
        // Gives -1 when the query returns no row.
        const int count = query.Next() ? query.Field(0).toInt() : -1;
        query.Close();
        FDatabase.Commit();
        return count;
    }

    FbDatabase FDatabase;
};

qlonglong ConnectionId(TdmMain &main)
{
    return Rows(main, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"))
        .first()
        .first()
        .toLongLong();
}

void Insert(TdmMain &main, const QString &payee)
{
    // Issues no commit of its own, so the row belongs to the Transaction scope that is open, if
    // any.
    main.ibcqueDB().SetSQL(QStringLiteral("INSERT INTO VT_CW_PAYEE (CCP_NAME) VALUES (:N)"));
    main.ibcqueDB().SetParam(QStringLiteral("N"), payee);
    main.ibcqueDB().Execute();
}

} // namespace

// Each read must throw, leave no transaction open, and not stop the next Add from committing.
TEST(Transaction, AFailedReadLeavesNoTransactionAndTheNextOperationWorks)
{
    TempDataFolder folder;
    // A file of the first version: it has no address or envelope tables yet.
    BuildFileAtVersion(folder.File(), 1, [&](TdmMain &old) {
        RecordingMessages messages;
        TdmPayee payees(old, messages);
        payees.Add(QStringLiteral("Acme Traders"));
        payees.Add(QStringLiteral("Zenit"));
        const qlonglong connection = ConnectionId(old);
        Observer observer(folder.File());
        const struct
        {
            const char *what;
            std::function<void()> run;
        } reads[] = {
            {"the address list", [&] { TdmAddress(old, messages).Open(); }},
            {"an address text", [&] { TdmAddress(old, messages).GetAddressText(QStringLiteral("Home")); }},
            {"the default envelope", [&] { TdmEnvelope(old, messages).GetDefaultName(); }},
            {"a parameter without a value",
             [&] { Rows(old, QStringLiteral("SELECT CCP_NAME FROM VT_CW_PAYEE WHERE CCP_NAME = :NAME")); }},
            // The second row divides by zero: the cursor fails after a row was read.
            {"a row that cannot be computed",
             [&] {
                 // The other rows compute, but "Zenit" has five characters, so its divisor is zero
                 // once the cursor reaches it.
                 Rows(old, QStringLiteral("SELECT 1 / (CHAR_LENGTH(CCP_NAME) - 5) FROM VT_CW_PAYEE "
                                          "ORDER BY CCP_NAME"));
             }},
        };
        for (const auto &read : reads) {
            SCOPED_TRACE(read.what);
            EXPECT_THROW(read.run(), FbError);
            EXPECT_EQ(observer.OpenTransactions(connection), 0);
            const QString next = QStringLiteral("After %1").arg(QLatin1String(read.what));
            EXPECT_TRUE(payees.Add(next));
            // Checked from the other connection, so the row was really committed, not just added
            // in the tested connection's own view.
            EXPECT_TRUE(observer.Payees().contains(next));
            EXPECT_EQ(observer.OpenTransactions(connection), 0);
        }
    });
}

TEST(Transaction, AWriteThatFailsHalfWayCommitsNothingOfItsScope)
{
    TempDataFolder folder;
    TdmMain main;
    main.DataModuleCreate();
    Exec(main, QStringLiteral("INSERT INTO VT_CW_PAYEE (CCP_NAME) VALUES ('Kept')"));
    const qlonglong connection = ConnectionId(main);
    Observer observer(folder.File());
    try {
        // Leaving the try by the exception destroys unit without Commit, which must undo the whole
        // scope.
        Transaction unit(main);
        Insert(main, QStringLiteral("First"));
        Exec(main, QStringLiteral("UPDATE VT_CW_PAYEE SET CCP_NAME = 'Renamed' WHERE CCP_NAME = 'Kept'"));
        Insert(main, QStringLiteral("FIRST")); // a duplicate: names ignore letter case
        unit.Commit();
        FAIL() << "committed a duplicate";
    } catch (const FbError &e) {
        EXPECT_EQ(e.Code(), FbError::UniqueKeyViolation);
    }
    EXPECT_EQ(observer.OpenTransactions(connection), 0);
    // Neither "First" nor the rename survives, so everything done before the failing insert was
    // undone too.
    EXPECT_EQ(observer.Payees(), QStringList{QStringLiteral("Kept")});
    // The next unit of work commits its own change and nothing of the failed one.
    Exec(main, QStringLiteral("INSERT INTO VT_CW_PAYEE (CCP_NAME) VALUES ('Next')"));
    EXPECT_EQ(observer.Payees(), (QStringList{"Kept", "Next"}));
}

TEST(Transaction, ANestedScopeThatFailsUndoesOnlyItsOwnWork)
{
    TempDataFolder folder;
    TdmMain main;
    main.DataModuleCreate();
    Observer observer(folder.File());
    {
        Transaction outer(main);
        Insert(main, QStringLiteral("Before"));
        try {
            Transaction inner(main);
            // "Inner" must vanish with the failed inner scope, while the outer scope's "Before"
            // stays.
            Insert(main, QStringLiteral("Inner"));
            Insert(main, QStringLiteral("Before"));
            inner.Commit();
            FAIL() << "committed a duplicate";
        } catch (const FbError &) {
        }
        {
            Transaction kept(main);
            Insert(main, QStringLiteral("Nested"));
            // This commit of a nested scope does not reach the file, as the next check shows.
            kept.Commit();
        }
        // Nothing is in the file before the outermost scope commits.
        EXPECT_EQ(observer.Payees(), QStringList());
        Insert(main, QStringLiteral("After"));
        outer.Commit();
    }
    // "Inner" is missing, so only the failed scope's work was undone.
    EXPECT_EQ(observer.Payees(), (QStringList{"After", "Before", "Nested"}));

    // A scope begun after the outer one has committed is outermost again and commits itself.
    Transaction later(main);
    Insert(main, QStringLiteral("Later"));
    later.Commit();
    EXPECT_TRUE(observer.Payees().contains(QStringLiteral("Later")));
}
