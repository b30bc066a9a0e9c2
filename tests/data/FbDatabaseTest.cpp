/*
 * Google Test suite that drives FbDatabase and FbStatement against a real database file, which the
 * fixture creates fresh in a temporary directory for each test, with one table T. Tests bind named
 * parameters, read fields by index or name, and commit or roll back on the connection. They also
 * check that failures raise FbError with a useful code and message. FbEnd::HeldCount is used to
 * show that failed statements give back every interface they took.
 */
#include "data/FbDatabase.h"
#include "data/FbHandle.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

class FbDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Each test starts from an empty database because the directory, and so the file, is new
        // per fixture.
        db.Create(file, QStringLiteral("sysdba"), QStringLiteral("quoitbend"));
        // Column N is the primary key, so inserting the same name twice must fail; the other
        // columns cover integer, 64-bit, scaled numeric, text blob and fixed-width char types.
        db.ExecuteImmediate(QStringLiteral("CREATE TABLE T (N VARCHAR(120) NOT NULL PRIMARY KEY, I INTEGER, "
                                           "B BIGINT, D NUMERIC(18,4), M BLOB SUB_TYPE TEXT, C CHAR(3))"));
        // The table definition is committed before any test runs statements against T.
        db.Commit();
    }

    // Returns the affected-row count and commits each row on its own; if Execute throws, Commit is
    // skipped and the caller must roll back.
    int64_t Insert(const QString &name)
    {
        FbStatement insert(db);
        insert.SetSQL(QStringLiteral("INSERT INTO T (N) VALUES (:N)"));
        insert.SetParam(QStringLiteral("N"), name);
        const int64_t rows = insert.Execute();
        db.Commit();
        return rows;
    }

    QTemporaryDir dir;
    // Valid only because dir is declared above file and is built first; swapping the two members
    // would call filePath on an unbuilt directory.
    QString file = dir.filePath(QStringLiteral("DB.VTDB"));
    FbDatabase db;
};

} // namespace

TEST_F(FbDatabaseTest, ParametersCarryValuesNeverSql)
{
    FbStatement s(db);
    // The quoted ':not_a_param' is a literal, so only colon names outside quotes become
    // parameters.
    s.SetSQL(QStringLiteral("INSERT INTO T (N, I, B, D, C) VALUES (:name, :i, :b, :d, ':not_a_param')"));
    const QString hostile = QStringLiteral("x'); DELETE FROM T; --");
    // "NAME" binds :name, so parameter lookup ignores letter case.
    s.SetParam(QStringLiteral("NAME"), hostile);
    s.SetParam(QStringLiteral("i"), int32_t(-7));
    // 9,000,000,000,000 is far beyond the 32-bit range, so reading it back intact shows the BIGINT
    // binding keeps all 64 bits.
    s.SetParam(QStringLiteral("b"), int64_t(9'000'000'000'000));
    s.SetNull(QStringLiteral("d"));
    EXPECT_EQ(s.Execute(), 1);
    db.Commit();

    // The same statement object is reused with new SQL after the insert was committed.
    s.SetSQL(QStringLiteral("SELECT N, I, B, D, C FROM T WHERE N = :n"));
    s.SetParam(QStringLiteral("n"), hostile);
    s.Open();
    ASSERT_TRUE(s.Next());
    EXPECT_EQ(s.Field(0).toString(), hostile);
    // Field lookup by name also ignores case, since "i" finds column I.
    EXPECT_EQ(s.Field(QStringLiteral("i")).toLongLong(), -7);
    EXPECT_EQ(s.Field(QStringLiteral("B")).toLongLong(), 9'000'000'000'000);
    EXPECT_TRUE(s.Field(QStringLiteral("D")).isNull());
    EXPECT_EQ(s.Field(QStringLiteral("C")).toString(), QStringLiteral(":no")); // char(3), blanks trimmed
    EXPECT_FALSE(s.Next());
    s.Close();
    db.Commit();
}

TEST_F(FbDatabaseTest, DuplicateKeyCarriesTheEngineCode)
{
    EXPECT_EQ(Insert(QStringLiteral("Acme")), 1);
    try {
        Insert(QStringLiteral("ACME")); // the collation ignores letter case
        FAIL() << "inserted a duplicate";
    } catch (const FbError &e) {
        EXPECT_EQ(e.Code(), FbError::UniqueKeyViolation);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("PRIMARY or UNIQUE KEY"))) << e.what();
    }
    // Ends the transaction that the failed insert left open.
    db.Rollback();
}

TEST_F(FbDatabaseTest, UnicodeTextRoundTrips)
{
    // 120 characters of Devanagari: four bytes per character would not fit a byte-counted column.
    const QString name = QString(120, QChar(0x0915));
    Insert(name);
    FbStatement s(db);
    s.SetSQL(QStringLiteral("SELECT N, CHAR_LENGTH(N) FROM T"));
    s.Open();
    ASSERT_TRUE(s.Next());
    EXPECT_EQ(s.Field(0).toString(), name);
    EXPECT_EQ(s.Field(1).toLongLong(), 120);
    s.Close();
    db.Commit();
}

TEST_F(FbDatabaseTest, RollbackUndoesAndCommitRetainingKeeps)
{
    // Other tests run statements without this call, so statements evidently start a transaction
    // when none is open.
    db.StartTransaction();
    FbStatement s(db);
    s.SetSQL(QStringLiteral("INSERT INTO T (N) VALUES ('kept')"));
    s.Execute();
    // Commits "kept" but leaves the transaction open, so the Rollback below undoes only "undone".
    db.CommitRetaining();
    EXPECT_TRUE(db.InTransaction());
    s.SetSQL(QStringLiteral("INSERT INTO T (N) VALUES ('undone')"));
    s.Execute();
    db.Rollback();
    EXPECT_FALSE(db.InTransaction());

    s.SetSQL(QStringLiteral("SELECT N FROM T ORDER BY N"));
    s.Open();
    QStringList names;
    while (s.Next())
        names.append(s.Field(0).toString());
    s.Close();
    db.Commit();
    EXPECT_EQ(names, QStringList{QStringLiteral("kept")});
}

TEST_F(FbDatabaseTest, TextBlobsAndScaledNumbersRead)
{
    FbStatement s(db);
    s.SetSQL(QStringLiteral("INSERT INTO T (N, D, M) VALUES ('n', 1234.5678, :m)"));
    // 5001 characters with a non-Latin one last, so the whole memo, its final character included,
    // must come back.
    const QString memo = QString(5000, QLatin1Char('a')) + QChar(0x0915);
    s.SetParam(QStringLiteral("m"), memo);
    s.Execute();
    s.SetSQL(QStringLiteral("SELECT D, M FROM T"));
    s.Open();
    ASSERT_TRUE(s.Next());
    // NUMERIC(18,4) holds 1234.5678 exactly as a scaled integer; the double read back is compared
    // within a few units in the last place.
    EXPECT_DOUBLE_EQ(s.Field(0).toDouble(), 1234.5678);
    EXPECT_EQ(s.Field(1).toString(), memo);
    s.Close();
    db.Commit();
}

TEST_F(FbDatabaseTest, ErrorsNameWhatIsWrong)
{
    FbStatement s(db);
    s.SetSQL(QStringLiteral("INSERT INTO T (N) VALUES (:n)"));
    EXPECT_THROW(s.Execute(), FbError); // no value for :n
    db.Rollback();
    s.SetSQL(QStringLiteral("SELECT * FROM NO_SUCH_TABLE"));
    EXPECT_THROW(s.Open(), FbError);
    db.Rollback();

    FbDatabase other;
    try {
        other.Connect(dir.filePath(QStringLiteral("missing.fdb")), QStringLiteral("sysdba"),
                      QStringLiteral("x"));
        FAIL() << "opened a missing file";
    } catch (const FbError &e) {
        // The error message names the file that could not be opened.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("missing.fdb"))) << e.what();
    }
    // A failed Connect leaves the object unconnected.
    EXPECT_FALSE(other.Connected());
}

TEST_F(FbDatabaseTest, EveryInterfaceIsGivenBackWhenAStatementFails)
{
    Insert(QStringLiteral("a"));
    Insert(QStringLiteral("bb"));
    const struct
    {
        const char *what;
        std::function<void(FbStatement &)> run;
    } failures[] = {
        {"a table that is not there",
         [](FbStatement &s) {
             s.SetSQL(QStringLiteral("SELECT N FROM NO_SUCH_TABLE"));
             s.Open();
         }},
        {"a parameter without a value",
         [](FbStatement &s) {
             s.SetSQL(QStringLiteral("INSERT INTO T (N, I) VALUES (:n, :i)"));
             s.SetParam(QStringLiteral("n"), QStringLiteral("c"));
             s.Execute();
         }},
        {"a duplicate key, after the input was built",
         [](FbStatement &s) {
             // "A" collides with the existing "a" because the key ignores case, and the memo blob
             // has already been written when the insert fails.
             s.SetSQL(QStringLiteral("INSERT INTO T (N, M) VALUES (:n, :m) RETURNING N"));
             s.SetParam(QStringLiteral("n"), QStringLiteral("A"));
             s.SetParam(QStringLiteral("m"), QStringLiteral("memo"));
             s.Execute();
         }},
        {"a row that cannot be computed, with a cursor open",
         [](FbStatement &s) {
             // Rows come in order "a" then "bb": 1/(1-2) gives -1 for the first, and 1/(2-2)
             // divides by zero on the second while the cursor is open.
             s.SetSQL(QStringLiteral("SELECT 1 / (CHAR_LENGTH(N) - 2), M FROM T ORDER BY N"));
             s.Open();
             while (s.Next())
                 s.Field(1);
         }},
    };
    // Snapshot of interfaces held before any failure; every round must return to it exactly.
    const int held = FbEnd::HeldCount;
    for (const auto &failure : failures) {
        SCOPED_TRACE(failure.what);
        // Three rounds per failure show that the count does not drift from one failure to the
        // next.
        for (int i = 0; i < 3; ++i) {
            {
                // The inner scope destroys the statement before the rollback and the count check.
                FbStatement s(db);
                EXPECT_THROW(failure.run(s), FbError);
            }
            db.Rollback();
            EXPECT_EQ(FbEnd::HeldCount, held);
        }
    }
    // A statement that failed holds nothing more, and serves the next statement.
    FbStatement s(db);
    EXPECT_THROW(failures[0].run(s), FbError);
    EXPECT_THROW(failures[2].run(s), FbError);
    db.Rollback();
    EXPECT_EQ(FbEnd::HeldCount, held);
    s.SetSQL(QStringLiteral("INSERT INTO T (N) VALUES ('c')"));
    EXPECT_EQ(s.Execute(), 1);
    db.Commit();
    EXPECT_EQ(FbEnd::HeldCount, held);
    // Disconnecting releases what the connection itself holds, so the count falls below the
    // snapshot.
    db.Disconnect();
    EXPECT_LT(FbEnd::HeldCount, held);
}

TEST_F(FbDatabaseTest, TwoConnectionsShareTheFile)
{
    FbDatabase second;
    // A second connection to the same file, opened before the first one inserts.
    second.Connect(file, QStringLiteral("sysdba"), QStringLiteral("quoitbend"));
    Insert(QStringLiteral("from the first"));
    FbStatement s(second);
    s.SetSQL(QStringLiteral("SELECT COUNT(*) FROM T"));
    // The select sees the row because Insert committed it before this statement's transaction
    // began.
    s.Open();
    ASSERT_TRUE(s.Next());
    EXPECT_EQ(s.Field(0).toLongLong(), 1);
    s.Close();
    second.Commit();
}
