/*
 * Checks that TdmMain::DataModuleCreate creates a new data file from every schema script and
 * upgrades a file left at any older version with its rows kept or converted. It also checks that a
 * failed upgrade puts the file back and that newer, unreadable, empty or unplaceable files are
 * refused. A last test checks that the account triggers keep the balance columns in step. Each
 * test gets its own folder through TempDataFolder and builds older files with BuildFileAtVersion.
 * Results are read back through Rows, which runs every query in a transaction of its own. The
 * helpers in the unnamed namespace turn catalogue queries into short strings for the tests to
 * compare.
 */
#include "DataStoreFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// SHA-256 of a file's whole content, so two calls can prove a file was left byte for byte as it
// was, or that it equals its backup copy.
QByteArray Digest(const QString &file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The stored CCS_VALUE for one CCS_ENUM key of VT_CW_SYSTEM. An absent key gives "<missing>", so
// the comparison fails with a readable value instead of the test reading the first row of an empty
// list. Key 1 is the schema version, the key BuildFileAtVersion writes.
QString Value(TdmMain &main, int key)
{
    const auto rows =
        Rows(main, QStringLiteral("SELECT CCS_VALUE FROM VT_CW_SYSTEM WHERE CCS_ENUM = %1").arg(key));
    return rows.isEmpty() ? QStringLiteral("<missing>") : rows.first().first().toString();
}

// Column names of a table in field-position order, from the engine's RDB$RELATION_FIELDS
// catalogue. TRIM strips the trailing blanks of the catalogue names so they compare equal to plain
// strings. An unknown table gives an empty list.
QStringList Columns(TdmMain &main, const QString &table)
{
    QStringList columns;
    for (const QVariantList &row :
         Rows(main,
              QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                             "'%1' ORDER BY RDB$FIELD_POSITION")
                  .arg(table)))
        columns.append(row.first().toString());
    return columns;
}

// Type, length in characters, nullability of a column, as "VARCHAR(120) NOT NULL".
QString ColumnType(TdmMain &main, const QString &table, const QString &column)
{
    // Joins the column's catalogue entry to its domain in RDB$FIELDS. The columns are: type code,
    // character length, NOT NULL flag, scale and domain name. The flag is taken from the column
    // first and the domain second, and is 0 when neither sets it.
    const auto rows =
        Rows(main,
             QStringLiteral(
                 "SELECT F.RDB$FIELD_TYPE, F.RDB$CHARACTER_LENGTH, COALESCE(RF.RDB$NULL_FLAG, "
                 "F.RDB$NULL_FLAG, 0), "
                 "F.RDB$FIELD_SCALE, TRIM(RF.RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
                 "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = '%1' AND "
                 "RF.RDB$FIELD_NAME = '%2'")
                 .arg(table, column));
    // An unknown table or column gives "<missing>" rather than an error, so the comparison shows
    // what was not found.
    if (rows.isEmpty())
        return QStringLiteral("<missing>");
    const QVariantList &r = rows.first();
    const int type = r.at(0).toInt();
    QString text;
    // Maps the type codes this test meets onto SQL names. Any other code is printed as its number,
    // so an unexpected type still fails with something visible.
    switch (type) {
    case 37:
        text = QStringLiteral("VARCHAR(%1)").arg(r.at(1).toInt());
        break;
    case 14:
        text = QStringLiteral("CHAR(%1)").arg(r.at(1).toInt());
        break;
    case 8:
        text = QStringLiteral("INTEGER");
        break;
    case 7:
        text = QStringLiteral("SMALLINT");
        break;
    // BIGINT carries its scale after a slash; for example, a scale of -2 gives "BIGINT/-2".
    case 16:
        text = QStringLiteral("BIGINT/%1").arg(r.at(3).toInt());
        break;
    default:
        text = QString::number(type);
    }
    // A column built on a named domain is reported by the domain's name instead of its base type.
    // Domains the engine makes for plain columns start with RDB$ and keep the type text. So
    // CCE_LANDSCAPE below reads "VT_BOOLEAN NOT NULL", while CCP_NAME reads "VARCHAR(120) NOT
    // NULL".
    if (!r.at(4).toString().startsWith(QLatin1String("RDB$")))
        text = r.at(4).toString();
    // The suffix follows the COALESCE'd flag, whichever level set it; a nullable column ends with
    // no suffix at all.
    return text + (r.at(2).toInt() ? QStringLiteral(" NOT NULL") : QString());
}

} // namespace

// With no data file in the fresh folder, DataModuleCreate must create it at version 21, run every
// script under one progress window and seed the option rows. A second open of the same file must
// find it current and raise no progress window.
TEST(DataMain, NewFileIsCreatedWithEveryScript)
{
    TempDataFolder folder;
    RecordingProgress progress;
    {
        TdmMain main(&progress);
        main.DataModuleCreate();
        // DataPath is the folder named by VANTREL_DATA_DIR with a trailing slash; DatabaseFile is
        // DB.VTDB inside it.
        EXPECT_EQ(main.DataPath, folder.Path() + QLatin1Char('/'));
        EXPECT_EQ(main.DatabaseFile, folder.File());
        EXPECT_EQ(main.StoredVersion(), 21);
        EXPECT_EQ(progress.Message, QStringLiteral("Setting up..."));
        // The window is announced for 136 steps and stepped exactly as often, so the bar ends
        // full, and it is closed exactly once.
        EXPECT_EQ(progress.Steps, 136);
        EXPECT_EQ(progress.Stepped, 136);
        EXPECT_EQ(progress.Closed, 1);

        // Expected option values by key, checked one by one so a failure names the key; key 1 is
        // the stored version.
        const struct
        {
            int key;
            const char *value;
        } seeds[] = {{1, "21"},     {10001, "1"},  {10002, "0"},  {10003, "0"},          {10004, "0"},
                     {10005, "**"}, {10006, "**"}, {10007, "**"}, {10008, "**"},         {10009, "**"},
                     {10010, "**"}, {10011, "0"},  {10012, "0"},  {10013, "Arial"},      {10014, "0"},
                     {10015, "0"},  {10016, "0"},  {90002, ""},   {10017, "dd/mm/yyyy"}, {10018, "0"},
                     {10019, "0"},  {10020, "0"}};
        for (const auto &seed : seeds)
            EXPECT_EQ(Value(main, seed.key), QString::fromLatin1(seed.value)) << seed.key;
        // Key 90001 must hold some value, but that value is not compared.
        EXPECT_FALSE(Value(main, 90001).isEmpty());
        // Synchronous writes are back on once the set-up run is over: a committed payee survives
        // a power cut.
        EXPECT_EQ(
            Rows(main, QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE")).first().first().toInt(),
            1);
        // The 22 keys listed above plus 90001 make the 23 rows; an extra or duplicated seed
        // changes this count.
        EXPECT_EQ(Rows(main, QStringLiteral("SELECT COUNT(*) FROM VT_CW_SYSTEM")).first().first().toInt(),
                  23);

        // Six envelope sizes are seeded; the first and last are pinned field by field, landscape
        // flag included.
        const auto envelopes = Rows(
            main, QStringLiteral(
                      "SELECT CCE_ID, CCE_NAME, CCE_WIDTH, CCE_HEIGHT, CCE_LANDSCAPE FROM VT_CW_ENVELOPE "
                      "ORDER BY CCE_ID"));
        ASSERT_EQ(envelopes.size(), 6);
        EXPECT_EQ(envelopes.at(0), (QVariantList{1, QStringLiteral("Envelope 241 mm x 114 mm"), 241, 114,
                                                 QStringLiteral("Y")}));
        EXPECT_EQ(envelopes.at(5), (QVariantList{6, QStringLiteral("Envelope Monarch (190 mm x 98 mm)"), 190,
                                                 98, QStringLiteral("Y")}));

        // Column lists are compared in field-position order, so a script that adds a column
        // anywhere but the end, renames one or drops one fails here.
        EXPECT_EQ(Columns(main, QStringLiteral("VT_CW_PAYEE")), (QStringList{"CCP_ID", "CCP_NAME"}));
        EXPECT_EQ(Columns(main, QStringLiteral("VT_CW_ADDRESS")),
                  (QStringList{"CCA_ID", "CCA_NAME", "CCA_RECIPIENT", "CCA_ADDR1", "CCA_ADDR2", "CCA_ZIP",
                               "CCA_CITY", "CCA_COUNTRY", "CCA_ADDRESS"}));
        EXPECT_EQ(Columns(main, QStringLiteral("VT_CW_ACCOUNT")), (QStringList{"CCAC_ID",
                                                                               "CCAC_NO",
                                                                               "CCAC_NAME",
                                                                               "CCAC_BANK_ID",
                                                                               "CCAC_COUNTRY",
                                                                               "CCAC_LAST_CHEQUE_NO",
                                                                               "CCAC_LAST_ISSUED",
                                                                               "CCAC_PRINTER_OFFSET_X",
                                                                               "CCAC_PRINTER_OFFSET_Y",
                                                                               "CCAC_DEPOSIT",
                                                                               "CCAC_COMMITTED_AMOUNT",
                                                                               "CCAC_CLEARED_AMOUNT",
                                                                               "CCAC_WITHDRAWAL",
                                                                               "CCAC_CURRENCY",
                                                                               "CCAC_SHIFT_AC_PAYEE",
                                                                               "CCAC_PRINTER_WIDTH_EXT",
                                                                               "CCAC_CHEQUE_VERSION",
                                                                               "CCAC_IFSC",
                                                                               "CCAC_MICR",
                                                                               "CCAC_SHORT_AC_NO",
                                                                               "CCAC_TRAN_CODE",
                                                                               "CCAC_PPS_THRESHOLD"}));
        EXPECT_EQ(Columns(main, QStringLiteral("VT_CW_TRANSACTION")),
                  (QStringList{
                      "CCT_ID",       "CCT_ACCOUNT",           "CCT_PAYEE",           "CCT_AMOUNT",
                      "CCT_DATE",     "CCT_CHEQUE_NO",         "CCT_AC_PAYEE_ONLY",   "CCT_CLEARING_DATE",
                      "CCT_VOIDED",   "CCT_ISSUE_DATE",        "CCT_TRAN_DATE",       "CCT_REMARK",
                      "CCT_PLACE",    "CCT_CURRENCY",          "CCT_CROSSING_OPTION", "CCT_WORDING",
                      "CCT_LANGUAGE", "CCT_WORDING_DIRECTION", "CCT_PRINT_COUNT",     "CCT_PPS_EXPORTED"}));
        EXPECT_EQ(Columns(main, QStringLiteral("VT_CW_CHEQUE_BOOK")),
                  (QStringList{"CCB_ID", "CCB_ACCOUNT", "CCB_FIRST_LEAF", "CCB_LAST_LEAF", "CCB_RECEIVED",
                               "CCB_USED_LEAVES"}));
        // Widths and nullability a new file must have: the NOT NULL payee name, the nullable
        // transaction payee, and columns built on the VT_BOOLEAN and VT_CURRENCY domains.
        EXPECT_EQ(ColumnType(main, QStringLiteral("VT_CW_PAYEE"), QStringLiteral("CCP_NAME")),
                  QStringLiteral("VARCHAR(120) NOT NULL"));
        EXPECT_EQ(ColumnType(main, QStringLiteral("VT_CW_TRANSACTION"), QStringLiteral("CCT_PAYEE")),
                  QStringLiteral("VARCHAR(120)"));
        EXPECT_EQ(ColumnType(main, QStringLiteral("VT_CW_ENVELOPE"), QStringLiteral("CCE_LANDSCAPE")),
                  QStringLiteral("VT_BOOLEAN NOT NULL"));
        EXPECT_EQ(ColumnType(main, QStringLiteral("VT_CW_ACCOUNT"), QStringLiteral("CCAC_DEPOSIT")),
                  QStringLiteral("VT_CURRENCY NOT NULL"));
        EXPECT_EQ(ColumnType(main, QStringLiteral("VT_CW_ACCOUNT"), QStringLiteral("CCAC_IFSC")),
                  QStringLiteral("VARCHAR(11)"));
        EXPECT_EQ(ColumnType(main, QStringLiteral("VT_CW_CHEQUE_BOOK"), QStringLiteral("CCB_FIRST_LEAF")),
                  QStringLiteral("VARCHAR(6) NOT NULL"));

        // Counts engine objects whose names start with VT_CW_: 14 triggers and 7 generators. A
        // script that adds or drops one must change these numbers.
        const auto triggers =
            Rows(main, QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME "
                                      "STARTING WITH 'VT_CW_'"));
        EXPECT_EQ(triggers.first().first().toInt(), 14);
        EXPECT_EQ(Rows(main, QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME "
                                            "STARTING WITH 'VT_CW_'"))
                      .first()
                      .first()
                      .toInt(),
                  7);
        // The duplicate-cheque exception's text, which AccountTriggersKeepTheBalances expects to
        // surface when a cheque number is inserted twice.
        EXPECT_EQ(Rows(main, QStringLiteral(
                                 "SELECT TRIM(RDB$MESSAGE) FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = "
                                 "'EXC_CW_TRANSACTION_UK'"))
                      .first()
                      .first()
                      .toString(),
                  QStringLiteral("EXC0001: Cheque No has already existed."));
    }

    // Opening it again runs nothing.
    RecordingProgress again;
    // Same folder, second open: Shown staying 0 means the version check found nothing to run and
    // the window was never raised.
    TdmMain main(&again);
    main.DataModuleCreate();
    EXPECT_EQ(again.Shown, 0);
    EXPECT_EQ(main.StoredVersion(), 21);
}

// For each version from 1 up to one below SchemaVersion, builds a file as that version left it and
// fills it with rows. Opening it must upgrade it to 21, keep a .v<version>.bak copy, and keep or
// convert every row.
TEST(DataMain, EveryOlderVersionUpgradesWithItsDataIntact)
{
    // One non-ASCII letter repeated 100 times; it must come back whole after the payee column
    // becomes VARCHAR(120).
    const QString hindi = QString(100, QChar(0x0915)); // as wide as the first payee column allowed
    for (int version = 1; version < SchemaVersion; ++version) {
        // Labels every failure inside the loop with the starting version.
        SCOPED_TRACE(version);
        TempDataFolder folder;
        BuildFileAtVersion(folder.File(), version, [&](TdmMain &old) {
            Exec(old, QStringLiteral("INSERT INTO VT_CW_PAYEE (CCP_NAME) VALUES ('Acme Traders')"));
            Exec(old, QStringLiteral("INSERT INTO VT_CW_PAYEE (CCP_NAME) VALUES ('%1')").arg(hindi));
            // Accounts and transactions are filled only from version 7 on; older files get the
            // payee and option checks only.
            if (version < 7)
                return;
            // From version 15 the two balance columns carry their current names; older files use
            // the earlier names, and the upgrade must carry 1000 and 50 across.
            const bool renamed = version >= 15;
            Exec(old,
                 QStringLiteral(
                     "INSERT INTO VT_CW_ACCOUNT (CCAC_NO, CCAC_NAME, CCAC_BANK_ID, CCAC_COUNTRY, %1, %2) "
                     "VALUES ('SB-1', 'Savings', 0, 'IN', 1000, 50)")
                     .arg(renamed ? QStringLiteral("CCAC_DEPOSIT") : QStringLiteral("CCAC_OPENING_BALANCE"),
                          renamed ? QStringLiteral("CCAC_WITHDRAWAL")
                                  : QStringLiteral("CCAC_ADJUSTMENT_AMOUNT")));
            // Two cheques of 100 and 200 on account 1: one not marked A/C payee only, one marked
            // so.
            Exec(old, QStringLiteral("INSERT INTO VT_CW_TRANSACTION (CCT_ACCOUNT, CCT_AMOUNT, CCT_CHEQUE_NO, "
                                     "CCT_AC_PAYEE_ONLY) VALUES (1, 100, '000001', 'N')"));
            Exec(old, QStringLiteral("INSERT INTO VT_CW_TRANSACTION (CCT_ACCOUNT, CCT_AMOUNT, CCT_CHEQUE_NO, "
                                     "CCT_AC_PAYEE_ONLY) VALUES (1, 200, '000002', 'Y')"));
            // The crossing option exists only from version 10 on; it is set to 2 on the second
            // cheque to see how later upgrades renumber it.
            if (version >= 10)
                Exec(old, QStringLiteral("UPDATE VT_CW_TRANSACTION SET CCT_CROSSING_OPTION = 2 WHERE "
                                         "CCT_CHEQUE_NO = '000002'"));
            // Left wrong by the triggers before version 21: a cheque that cleared before it was
            // deleted took its amount off the cleared amount and left it committed.
            Exec(old, QStringLiteral("INSERT INTO VT_CW_TRANSACTION (CCT_ACCOUNT, CCT_AMOUNT, CCT_CHEQUE_NO, "
                                     "CCT_CLEARING_DATE) VALUES (1, 70, '000003', CURRENT_DATE)"));
            // Whatever totals the old triggers stored, the upgraded account must show committed
            // 300 (100 + 200) and cleared 0.
            Exec(old, QStringLiteral("DELETE FROM VT_CW_TRANSACTION WHERE CCT_CHEQUE_NO = '000003'"));
        });

        RecordingProgress progress;
        // Opening an older file reports "Upgrading..." instead of "Setting up...".
        TdmMain main(&progress);
        main.DataModuleCreate();
        EXPECT_EQ(progress.Message, QStringLiteral("Upgrading..."));
        EXPECT_EQ(main.StoredVersion(), 21);
        // The pre-upgrade copy sits beside the file, named after the starting version; for
        // example, a version 7 file leaves DB.VTDB.v7.bak.
        EXPECT_TRUE(QFile::exists(folder.File() + QStringLiteral(".v%1.bak").arg(version)));
        EXPECT_EQ(ColumnType(main, QStringLiteral("VT_CW_PAYEE"), QStringLiteral("CCP_NAME")),
                  QStringLiteral("VARCHAR(120) NOT NULL"));
        const auto payees = Rows(main, QStringLiteral("SELECT CCP_NAME FROM VT_CW_PAYEE ORDER BY CCP_ID"));
        EXPECT_EQ(payees, (QList<QVariantList>{{QStringLiteral("Acme Traders")}, {hindi}}));
        // Every option key once, whichever version the file started from.
        EXPECT_EQ(
            Rows(main, QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT CCS_ENUM) FROM VT_CW_SYSTEM")).first(),
            (QVariantList{23, 23}));
        // Key 10013 must hold "Arial" after an upgrade from any version.
        EXPECT_EQ(Value(main, 10013), QStringLiteral("Arial"));
        if (version < 7)
            continue;
        const auto crossing =
            Rows(main, QStringLiteral("SELECT CCT_CROSSING_OPTION FROM VT_CW_TRANSACTION ORDER BY CCT_ID"));
        // Before version 10 "not A/C payee" became crossing 3, and version 16 moved every crossing up one.
        const int notPayeeOnly = version < 10 ? 4 : 0;
        const int chosen = version < 10 ? 0 : (version < 16 ? 3 : 2);
        EXPECT_EQ(crossing, (QList<QVariantList>{{notPayeeOnly}, {chosen}}));
        // The brackets show whether CCAC_LAST_CHEQUE_NO carries padding. Upgraded accounts get a
        // PPS threshold of 50000 and a null IFSC.
        const auto account = Rows(
            main, QStringLiteral(
                      "SELECT CCAC_DEPOSIT, CCAC_WITHDRAWAL, CCAC_COMMITTED_AMOUNT, CCAC_CLEARED_AMOUNT, "
                      "'[' || CCAC_LAST_CHEQUE_NO || ']', CCAC_PPS_THRESHOLD, CCAC_IFSC FROM VT_CW_ACCOUNT"));
        EXPECT_EQ(account, (QList<QVariantList>{
                               {1000.0, 50.0, 300.0, 0.0, QStringLiteral("[000002]"), 50000.0, QVariant()}}));
        // Columns added to transactions start at print count 0 with no PPS export for the two
        // cheques that remain.
        EXPECT_EQ(
            Rows(main, QStringLiteral("SELECT CCT_PRINT_COUNT, CCT_PPS_EXPORTED FROM VT_CW_TRANSACTION")),
            (QList<QVariantList>{{0, QVariant()}, {0, QVariant()}}));
    }
}

// An upgrade that fails partway must leave the data file identical to its backup and name the
// backup in the error. A second attempt must refuse without touching that backup or making
// another.
TEST(DataMain, FailedUpgradePutsTheFileBack)
{
    TempDataFolder folder;
    BuildFileAtVersion(folder.File(), 12, [](TdmMain &old) {
        Exec(old, QStringLiteral("INSERT INTO VT_CW_PAYEE (CCP_NAME) VALUES ('Kept')"));
        // Version 13 adds this column: the upgrade fails there, after earlier commit points.
        Exec(old, QStringLiteral("ALTER TABLE VT_CW_ACCOUNT ADD CCAC_PRINTER_WIDTH_EXT INTEGER"));
    });
    // The backup is named after the version stored in the file, 12.
    const QString backup = folder.File() + QStringLiteral(".v12.bak");
    RecordingProgress progress;
    try {
        TdmMain main(&progress);
        main.DataModuleCreate();
        FAIL() << "upgraded";
    } catch (const DataError &e) {
        EXPECT_TRUE(e.Message().contains(backup)) << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("CCAC_PRINTER_WIDTH_EXT"))) << e.what();
    }
    // The progress window is closed once even though the upgrade threw.
    EXPECT_EQ(progress.Closed, 1);
    // Byte for byte the copy taken before the upgrade: opening a file to read its version already
    // moves the engine's counters in its header, so that copy is the file as it was.
    EXPECT_EQ(Digest(folder.File()), Digest(backup));
    // Opens the restored file directly, without TdmMain. It must still read version 12, have no
    // row for key 10016, and hold the payee Kept.
    FbDatabase raw;
    raw.Connect(folder.File(), QStringLiteral("sysdba"), QStringLiteral("quoitbend"));
    FbStatement query(raw);
    query.SetSQL(QStringLiteral("SELECT (SELECT CCS_VALUE FROM VT_CW_SYSTEM WHERE CCS_ENUM = 1), "
                                "(SELECT COUNT(*) FROM VT_CW_SYSTEM WHERE CCS_ENUM = 10016), "
                                "(SELECT CCP_NAME FROM VT_CW_PAYEE) FROM RDB$DATABASE"));
    query.Open();
    ASSERT_TRUE(query.Next());
    EXPECT_EQ(query.Field(0).toString(), QStringLiteral("12"));
    EXPECT_EQ(query.Field(1).toInt(), 0);
    EXPECT_EQ(query.Field(2).toString(), QStringLiteral("Kept"));
    query.Close();
    raw.Commit();
    raw.Disconnect();

    // A second attempt leaves the first copy as it is, adds none of its own, and says where the
    // first copy is; forced writes were never switched off on the file itself.
    const QByteArray firstCopy = Digest(backup);
    try {
        TdmMain main;
        main.DataModuleCreate();
        FAIL() << "upgraded";
    } catch (const DataError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("earlier upgrade attempt is %1").arg(backup)))
            << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("left as it was"))) << e.what();
    }
    EXPECT_EQ(Digest(backup), firstCopy);
    // Only the data file, its lock file and the single backup may be in the folder; a second .bak
    // would break this list.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files),
              (QStringList{"DB.VTDB", "DB.VTDB.lock", "DB.VTDB.v12.bak"}));
    raw.Connect(folder.File(), QStringLiteral("sysdba"), QStringLiteral("quoitbend"));
    query.SetSQL(QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE"));
    query.Open();
    ASSERT_TRUE(query.Next());
    EXPECT_EQ(query.Field(0).toInt(), 1);
    query.Close();
    raw.Commit();
}

// Four refusals: a file stored at a version above SchemaVersion, a file of arbitrary bytes, an
// empty file, and a data folder path taken by a plain file. Each raises DataError, and the files
// are left as they were.
TEST(DataMain, NewerOrForeignFilesAreRefusedAndLeftAlone)
{
    {
        TempDataFolder folder;
        // Builds a current file, then raises its stored version to one above SchemaVersion.
        BuildFileAtVersion(folder.File(), SchemaVersion, [](TdmMain &m) {
            Exec(m, QStringLiteral("UPDATE VT_CW_SYSTEM SET CCS_VALUE = '%1' WHERE CCS_ENUM = 1")
                        .arg(SchemaVersion + 1));
        });
        try {
            TdmMain main;
            main.DataModuleCreate();
            FAIL() << "opened a newer file";
        } catch (const DataError &e) {
            // A newer file gets its own error kind and exactly the NewerFileMessage text; no
            // backup is taken for it, as the next check shows.
            EXPECT_EQ(e.ErrorKind(), DataError::NewerFile);
            EXPECT_EQ(e.Message(), TdmMain::NewerFileMessage);
        }
        EXPECT_FALSE(QFile::exists(folder.File() + QStringLiteral(".v%1.bak").arg(SchemaVersion + 1)));
        FbDatabase raw;
        raw.Connect(folder.File(), QStringLiteral("sysdba"), QStringLiteral("quoitbend"));
        FbStatement query(raw);
        query.SetSQL(QStringLiteral("SELECT CCS_VALUE FROM VT_CW_SYSTEM WHERE CCS_ENUM = 1"));
        query.Open();
        ASSERT_TRUE(query.Next());
        // Reading the raised version back shows the refusal wrote nothing into the file.
        EXPECT_EQ(query.Field(0).toString(), QString::number(SchemaVersion + 1));
        query.Close();
        raw.Commit();
    }
    {
        TempDataFolder folder;
        QFile garbage(folder.File());
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        // 20000 bytes of 'x' are no database. Opening fails with a General error naming the path,
        // and the hash shows the bytes untouched.
        garbage.write(QByteArray(20000, 'x'));
        garbage.close();
        const QByteArray before = Digest(folder.File());
        try {
            TdmMain main;
            main.DataModuleCreate();
            FAIL() << "opened garbage";
        } catch (const DataError &e) {
            EXPECT_EQ(e.ErrorKind(), DataError::General);
            EXPECT_TRUE(e.Message().contains(folder.File())) << e.what();
        }
        EXPECT_EQ(Digest(folder.File()), before);
    }
    {
        // An empty file: said to be damaged, with the newest copy beside it.
        TempDataFolder folder;
        // An empty data file beside a .v12.bak: the message calls the file damaged and points to
        // that copy, and the file stays at 0 bytes.
        folder.WriteFile(QStringLiteral("DB.VTDB"), QByteArray());
        folder.WriteFile(QStringLiteral("DB.VTDB.v12.bak"), "older");
        try {
            TdmMain main;
            main.DataModuleCreate();
            FAIL() << "opened an empty file";
        } catch (const DataError &e) {
            EXPECT_TRUE(
                e.Message().startsWith(QStringLiteral("The data file %1 is damaged").arg(folder.File())))
                << e.what();
            EXPECT_TRUE(e.Message().contains(
                QStringLiteral("copy made before an upgrade is %1.v12.bak").arg(folder.File())))
                << e.what();
        }
        EXPECT_EQ(QFileInfo(folder.File()).size(), 0);
    }
    {
        // A data folder that cannot be made: a file stands where it should be.
        QTemporaryDir dir;
        // A plain file stands where VANTREL_DATA_DIR points, so no folder can be created there and
        // DataModuleCreate must throw.
        QFile blocker(dir.filePath(QStringLiteral("data")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("VANTREL_DATA_DIR", QFile::encodeName(blocker.fileName()));
        EXPECT_THROW(
            {
                TdmMain main;
                main.DataModuleCreate();
            },
            DataError);
        // Cleared here because no TempDataFolder owns the variable in this block.
        qunsetenv("VANTREL_DATA_DIR");
    }
}

// Inserts, updates and deletes transactions on one account. After each change, the triggers must
// keep deposit, withdrawal, committed, cleared and last cheque number in step.
TEST(DataMain, AccountTriggersKeepTheBalances)
{
    TempDataFolder folder;
    TdmMain main;
    main.DataModuleCreate();
    Exec(main, QStringLiteral("INSERT INTO VT_CW_ACCOUNT (CCAC_NO, CCAC_NAME, CCAC_BANK_ID, CCAC_COUNTRY) "
                              "VALUES ('SB-1', 'Savings', 0, 'IN')"));
    auto balances = [&] {
        return Rows(main, QStringLiteral("SELECT CCAC_DEPOSIT, CCAC_WITHDRAWAL, CCAC_COMMITTED_AMOUNT, "
                                         "CCAC_CLEARED_AMOUNT, TRIM(CCAC_LAST_CHEQUE_NO) FROM VT_CW_ACCOUNT"))
            .first();
    };
    auto insert = [&](const char *no, int amount) {
        Exec(main, QStringLiteral("INSERT INTO VT_CW_TRANSACTION (CCT_ACCOUNT, CCT_AMOUNT, CCT_CHEQUE_NO) "
                                  "VALUES (1, %1, '%2')")
                       .arg(amount)
                       .arg(QLatin1String(no)));
    };
    // The cheque number picks the bucket: DEPOSIT adds to deposit, WITHDRAWAL to withdrawal, and
    // any other number adds to committed and becomes the last cheque number.
    insert("DEPOSIT", 1000);
    insert("WITHDRAWAL", 40);
    insert("000010", 300);
    EXPECT_EQ(balances(), (QVariantList{1000.0, 40.0, 300.0, 0.0, QStringLiteral("000010")}));

    // Each update applies to the state the previous one left, so each row's expected balances
    // follow from the row above.
    const struct
    {
        const char *set;
        const char *where;
        QVariantList expected;
    } updates[] = {
        {"CCT_AMOUNT = 1200", "CCT_CHEQUE_NO = 'DEPOSIT'", {1200.0, 40.0, 300.0, 0.0}},           // 1
        {"CCT_CHEQUE_NO = 'WITHDRAWAL', CCT_AMOUNT = 10", "CCT_ID = 1", {0.0, 50.0, 300.0, 0.0}}, // 2
        {"CCT_AMOUNT = 60", "CCT_ID = 2", {0.0, 70.0, 300.0, 0.0}},                               // 3
        {"CCT_CHEQUE_NO = 'DEPOSIT', CCT_AMOUNT = 500", "CCT_ID = 1", {500.0, 60.0, 300.0, 0.0}}, // 4
        {"CCT_AMOUNT = 350", "CCT_ID = 3", {500.0, 60.0, 350.0, 0.0}},                            // 5
        {"CCT_CLEARING_DATE = CURRENT_DATE", "CCT_ID = 3", {500.0, 60.0, 0.0, 350.0}},            // 7
        {"CCT_AMOUNT = 360", "CCT_ID = 3", {500.0, 60.0, 0.0, 360.0}},                            // 6
        {"CCT_CLEARING_DATE = NULL", "CCT_ID = 3", {500.0, 60.0, 360.0, 0.0}},                    // 8
    };
    // Traced: row 2 turns the 1200 deposit into a 10 withdrawal, giving deposit 0 and withdrawal
    // 40 + 10 = 50. Row 4 turns it back into a 500 deposit, giving withdrawal 70 - 10 = 60. A
    // clearing date moves 350 from committed to cleared, and removing it moves 360 back.
    for (const auto &u : updates) {
        Exec(main, QStringLiteral("UPDATE VT_CW_TRANSACTION SET %1 WHERE %2")
                       .arg(QLatin1String(u.set), QLatin1String(u.where)));
        EXPECT_EQ(balances().mid(0, 4), u.expected) << u.set;
    }
    // The same cheque number twice on one account is refused; deposits may repeat.
    try {
        // A second 000010 on account 1 raises the EXC_CW_TRANSACTION_UK message through FbError.
        // The DEPOSIT insert after it is accepted although DEPOSIT already exists.
        insert("000010", 5);
        FAIL() << "inserted a duplicate cheque number";
    } catch (const FbError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("EXC0001: Cheque No has already existed.")))
            << e.what();
    }
    insert("DEPOSIT", 1);
    // Deleting cheque 3 takes its 360 out of committed and leaves no cheque, so the last cheque
    // number becomes null; deposit is 500 + 1 = 501.
    Exec(main, QStringLiteral("DELETE FROM VT_CW_TRANSACTION WHERE CCT_ID = 3"));
    const QVariantList after = balances();
    EXPECT_EQ(after.mid(0, 4), (QVariantList{501.0, 60.0, 0.0, 0.0}));
    EXPECT_TRUE(after.at(4).isNull()) << after.at(4).toString().toStdString(); // no cheque is left
}
