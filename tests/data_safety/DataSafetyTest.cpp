#include "../cli/CliRun.h"
#include "../data/DataStoreFixture.h"
#include "IsqlSession.h"
#include "UserLockFolder.h"
#include "data/EngineFiles.h"
#include "data/VTDataPayee.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// Data files under kills at many moments and many processes at once, each run through vtcheque
// as a user would; what remains on disk is read back directly.

namespace {

// This process reads files only while no vtcheque runs, so its engine keeps its locks apart:
// a vtcheque killed while it holds one of the engine's shared locks must not stall the reader.
class PrivateEngine : public ::testing::Environment
{
public:
    void SetUp() override { FbDatabase::PrepareEngine(folder.path()); }

private:
    QTemporaryDir folder;
};
const auto *const privateEngine = ::testing::AddGlobalTestEnvironment(new PrivateEngine);

const QString User = QStringLiteral("sysdba");
const QString Password = QStringLiteral("quoitbend");

struct FileFacts
{
    QString error; // empty: the file opened
    int version = 0;
    int payees = 0;
    int tables = 0;
    int forcedWrites = 0;
};

FileFacts Read(const QString &file)
{
    FileFacts facts;
    try {
        FbDatabase db;
        db.Connect(file, User, Password);
        FbStatement query(db);
        query.SetSQL(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'VT_CW_'), "
            "MON$FORCED_WRITES FROM MON$DATABASE"));
        query.Open();
        query.Next();
        facts.tables = query.Field(0).toInt();
        facts.forcedWrites = query.Field(1).toInt();
        query.Close();
        query.SetSQL(QStringLiteral("SELECT (SELECT CCS_VALUE FROM VT_CW_SYSTEM WHERE CCS_ENUM = 1), "
                                    "(SELECT COUNT(*) FROM VT_CW_PAYEE) FROM RDB$DATABASE"));
        query.Open();
        query.Next();
        facts.version = query.Field(0).toInt();
        facts.payees = query.Field(1).toInt();
        query.Close();
        db.Commit();
    } catch (const std::exception &e) {
        facts.error = QString::fromStdString(e.what());
    }
    return facts;
}

QByteArray Digest(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QStringList Leftovers(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden);
}

mode_t Mode(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

// Starts vtcheque on the folder and sends it the signal that many milliseconds later.
void KillAfter(const QStringList &args, const QString &folder, qint64 ms, int signal)
{
    const std::unique_ptr<QProcess> process = StartVtcheque(args, folder);
    ASSERT_TRUE(process->waitForStarted());
    QThread::msleep(unsigned(ms));
    ::kill(pid_t(process->processId()), signal);
    process->waitForFinished(30000);
}

// How long a vtcheque run takes from start to end, in milliseconds.
qint64 Duration(const QStringList &args, const QString &folder)
{
    QElapsedTimer timer;
    timer.start();
    const std::unique_ptr<QProcess> process = StartVtcheque(args, folder);
    const CliRun run = Finish(*process);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    return timer.elapsed();
}

// An import file of that many payees, each name the pattern with its number; its path.
QString WritePayeeFile(const QString &folder, int count, const QString &pattern)
{
    QFile file(QDir(folder).filePath(QStringLiteral("payees.tsv")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Payee\n");
    for (int i = 0; i < count; ++i)
        file.write((pattern.arg(i) + QLatin1Char('\n')).toUtf8());
    return file.fileName();
}

} // namespace

TEST(DataSafety, AnUpgradeKilledAtAnyMomentLeavesTheOldFileOrTheNew)
{
    QTemporaryDir original;
    const QString version9 = original.filePath(QStringLiteral("DB.VTDB"));
    BuildFileAtVersion(version9, 9, [](TdmMain &old) {
        Transaction unit(old);
        for (int i = 1; i <= 300; ++i) {
            old.ibcqueDB().SetSQL(QStringLiteral("INSERT INTO VT_CW_PAYEE (CCP_NAME) VALUES (:N)"));
            old.ibcqueDB().SetParam(QStringLiteral("N"), QStringLiteral("Payee %1").arg(i));
            old.ibcqueDB().Execute();
        }
        unit.Commit();
    });

    QTemporaryDir timed;
    ASSERT_TRUE(QFile::copy(version9, timed.filePath(QStringLiteral("DB.VTDB"))));
    const qint64 whole = Duration({QStringLiteral("db")}, timed.path());

    // The moments run on past the measured run, since a run slowed by a busy machine must still
    // be seen both killed before the replacement and after it.
    constexpr int Moments = 24;
    int old = 0, upgraded = 0;
    for (int moment = 0; moment <= Moments * 3 / 2; ++moment) {
        SCOPED_TRACE(moment);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("DB.VTDB"));
        const QString backup = file + QStringLiteral(".v9.bak");
        ASSERT_TRUE(QFile::copy(version9, file));
        KillAfter({QStringLiteral("db")}, dir.path(), whole * moment / Moments, SIGKILL);

        // Whatever the moment: the old file or the new one, each whole.
        const QByteArray backupBefore = Digest(backup);
        FileFacts facts = Read(file);
        ASSERT_TRUE(facts.error.isEmpty()) << facts.error.toStdString();
        EXPECT_TRUE(facts.version == 9 || facts.version == SchemaVersion) << facts.version;
        EXPECT_EQ(facts.payees, 300);
        EXPECT_EQ(facts.forcedWrites, 1);
        (facts.version == 9 ? old : upgraded) += 1;

        // The next runs finish the work, and a copy made before leaves no room for another.
        for (int run = 0; run < 2; ++run) {
            const CliRun again = Vtcheque({QStringLiteral("db")}, dir.path());
            ASSERT_EQ(again.status, 0) << again.err.toStdString();
            EXPECT_TRUE(again.out.contains(QStringLiteral("Schema version\t%1").arg(SchemaVersion)))
                << again.out.toStdString();
        }
        facts = Read(file);
        EXPECT_EQ(facts.version, SchemaVersion);
        EXPECT_EQ(facts.payees, 300);
        EXPECT_EQ(facts.forcedWrites, 1);
        if (!backupBefore.isEmpty()) {
            EXPECT_EQ(Digest(backup), backupBefore); // never written again
        }
        const FileFacts copy = Read(backup);
        EXPECT_EQ(copy.version, 9) << copy.error.toStdString();
        EXPECT_EQ(copy.payees, 300);
        EXPECT_EQ(Leftovers(dir.path()), QStringList());
        EXPECT_EQ(Mode(file), 0600u);
        EXPECT_EQ(Mode(backup), 0600u);
    }
    // The kills fell both before and after the file was replaced.
    EXPECT_GT(old, 0);
    EXPECT_GT(upgraded, 0);
}

TEST(DataSafety, AFirstStartKilledAtAnyMomentLeavesNoHalfFile)
{
    QTemporaryDir timed;
    const qint64 whole = Duration({QStringLiteral("db")}, timed.path());
    constexpr int Moments = 24;
    int made = 0;
    for (int moment = 0; moment <= Moments; ++moment) {
        SCOPED_TRACE(moment);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("DB.VTDB"));
        KillAfter({QStringLiteral("db")}, dir.path(), whole * moment / Moments,
                  moment % 2 ? SIGTERM : SIGKILL);

        // Either no data file yet or a whole one.
        if (QFileInfo::exists(file)) {
            ++made;
            const FileFacts facts = Read(file);
            EXPECT_TRUE(facts.error.isEmpty()) << facts.error.toStdString();
            EXPECT_EQ(facts.version, SchemaVersion);
            EXPECT_EQ(facts.tables, 7);
            EXPECT_EQ(facts.forcedWrites, 1);
        }
        CliRun run = Vtcheque({QStringLiteral("options"), QStringLiteral("PayeeRTL"), QStringLiteral("1")},
                              dir.path());
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        run = Vtcheque({QStringLiteral("options")}, dir.path());
        EXPECT_TRUE(run.out.contains(QStringLiteral("PayeeRTL\t1\n"))) << run.out.toStdString();
        EXPECT_EQ(Read(file).tables, 7);
        EXPECT_EQ(Leftovers(dir.path()), QStringList());
        EXPECT_EQ(Mode(dir.path()), 0700u);
        EXPECT_EQ(Mode(file), 0600u);
    }
    EXPECT_LT(made, Moments + 1); // some kills came before the file was in place
}

TEST(DataSafety, AHalfBuiltFileOfAnEarlierStartIsSetAsideAndMadeAnew)
{
    const QVector<SchemaScript> catalogue = SchemaCatalogue();
    auto firstWith = [&](const QByteArray &text) {
        for (int i = 0; i < catalogue.size(); ++i)
            if (catalogue.at(i).SQL.contains(QLatin1String(text)))
                return i;
        return -1;
    };
    const int versionRow = firstWith(QStringLiteral("VALUES (1, '%1')").arg(SchemaVersion).toLatin1());
    const int lastTable = firstWith("CREATE TABLE VT_CW_TRANSACTION");
    ASSERT_GT(versionRow, 1);
    ASSERT_GT(lastTable, versionRow);
    // Cut before the version row, after it, and just before the last table.
    for (const int kept : {versionRow - 1, versionRow + 1, lastTable}) {
        SCOPED_TRACE(kept);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("DB.VTDB"));
        {
            TdmMain main;
            for (int i = 0; i < kept; ++i)
                main.AddScript(catalogue.at(i).Version, catalogue.at(i).SQL);
            main.CreateDatabase(file);
        }
        ASSERT_EQ(Read(file).version, kept > versionRow ? SchemaVersion : 0);
        ASSERT_LT(Read(file).tables, 7);

        const CliRun run = Vtcheque(
            {QStringLiteral("options"), QStringLiteral("PayeeRTL"), QStringLiteral("1")}, dir.path());
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(Read(file).tables, 7);
        EXPECT_TRUE(
            Vtcheque({QStringLiteral("options")}, dir.path()).out.contains(QStringLiteral("PayeeRTL\t1\n")));
        // Kept beside it, not deleted.
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("DB.VTDB.incomplete-*")}).size(), 1);
    }
}

TEST(DataSafety, AnOptionWithoutItsRowIsAnErrorNotASuccess)
{
    QTemporaryDir dir;
    ASSERT_EQ(Vtcheque({QStringLiteral("db")}, dir.path()).status, 0);
    {
        FbDatabase db;
        db.Connect(dir.filePath(QStringLiteral("DB.VTDB")), User, Password);
        FbStatement query(db);
        query.SetSQL(QStringLiteral("DELETE FROM VT_CW_SYSTEM WHERE CCS_ENUM = 10020"));
        query.Execute();
        db.Commit();
    }
    const CliRun run =
        Vtcheque({QStringLiteral("options"), QStringLiteral("PayeeRTL"), QStringLiteral("1")}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("not stored"))) << run.err.toStdString();
}

TEST(DataSafety, TwentyProcessesStartingAtOnceOnANewFolderAllSucceed)
{
    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> processes;
    QStringList added;
    for (int i = 0; i < 20; ++i) {
        QStringList args;
        switch (i % 4) {
        case 0:
        case 1:
            added.append(QStringLiteral("Payee %1").arg(i));
            args = {QStringLiteral("payees"), QStringLiteral("add"), added.last()};
            break;
        case 2:
            args = {QStringLiteral("options"), QStringLiteral("PrinterOffsetX"), QString::number(i)};
            break;
        default:
            args = {QStringLiteral("payees"), QStringLiteral("list")};
        }
        processes.push_back(StartVtcheque(args, dir.path()));
    }
    for (auto &process : processes) {
        const CliRun run = Finish(*process);
        EXPECT_EQ(run.status, 0) << process->arguments().join(' ').toStdString() << ": "
                                 << run.err.toStdString();
    }
    const QString listed = Vtcheque({QStringLiteral("payees"), QStringLiteral("list")}, dir.path()).out;
    for (const QString &name : added)
        EXPECT_TRUE(listed.contains(name + QLatin1Char('\n'))) << name.toStdString();
}

TEST(DataSafety, ProcessesInDifferentEnvironmentsShareOneLockFolder)
{
    constexpr int LoopMinutes = 10;
    // A folder planted where an earlier build looked for its lock folder changes nothing now.
    const QString planted = QStringLiteral("/tmp/vantrel-firebird-%1").arg(::getuid());
    const bool plant = !QFileInfo(planted).exists() && !QFileInfo(planted).isSymLink();
    if (plant) {
        ASSERT_TRUE(QFile::link(QStringLiteral("/nonexistent"), planted));
    }

    QTemporaryDir dir, runtimeA, tempB;
    ASSERT_EQ(Vtcheque({QStringLiteral("db")}, dir.path()).status, 0);
    auto loop = [&](const QString &prefix, const QString &environment) {
        auto shell = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VANTREL_DATA_DIR"), dir.path());
        shell->setProcessEnvironment(env);
        shell->start(
            QStringLiteral("sh"),
            {QStringLiteral("-c"),
             QStringLiteral("for i in $(seq 1 40); do env %1 '%2' payees add %3$i >/dev/null || exit 1; done")
                 .arg(environment, QStringLiteral(VTCHEQUE_PATH), prefix)});
        return shell;
    };
    auto a = loop(QStringLiteral("A"), QStringLiteral("XDG_RUNTIME_DIR=%1").arg(runtimeA.path()));
    auto b =
        loop(QStringLiteral("B"), QStringLiteral("-u XDG_RUNTIME_DIR TMPDIR=%1 HOME=%1").arg(tempB.path()));
    // This process reads with an engine of its own lock folder: were a vtcheque of the loops
    // still writing, the two engines would overwrite each other's pages. So the loops may take
    // as long as a busy machine needs, and nothing is read unless both have ended.
    for (QProcess *shell : {a.get(), b.get()}) {
        ASSERT_TRUE(shell->waitForFinished(LoopMinutes * 60000)) << "the loops did not end";
        EXPECT_EQ(shell->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(shell->exitCode(), 0) << shell->readAllStandardError().toStdString();
    }
    if (plant)
        QFile::remove(planted);

    const FileFacts facts = Read(dir.filePath(QStringLiteral("DB.VTDB")));
    EXPECT_EQ(facts.payees, 80) << facts.error.toStdString();
    // The engine's own check of every page finds nothing wrong.
    QProcess check;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD_LOCK"), FbDatabase::EngineFolder() + QStringLiteral("/lock"));
    env.insert(QStringLiteral("FIREBIRD"), FbDatabase::EngineFolder() + QStringLiteral("/conf"));
    check.setProcessEnvironment(env);
    check.start(QStringLiteral("gfix"),
                {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"), User,
                 QStringLiteral("-password"), Password, dir.filePath(QStringLiteral("DB.VTDB"))});
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError()), QString());
}

TEST(DataSafety, AnImportThatFillsTheDiskStopsAndSaysHowManyWereAdded)
{
    QTemporaryDir dir;
    ASSERT_EQ(Vtcheque({QStringLiteral("db")}, dir.path()).status, 0);
    const QString file = dir.filePath(QStringLiteral("DB.VTDB"));
    const QString payees =
        WritePayeeFile(dir.path(), 20000, QStringLiteral("A payee with a long name to fill pages %1"));

    // No room to grow the file: the engine's write fails as on a full disk.
    const qint64 limit = QFileInfo(file).size() + 64 * 1024;
    QProcess import;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VANTREL_DATA_DIR"), dir.path());
    import.setProcessEnvironment(env);
    import.start(
        QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("trap '' XFSZ; exec prlimit --fsize=%1 '%2' payees import '%3'")
                                   .arg(limit)
                                   .arg(QStringLiteral(VTCHEQUE_PATH), payees)});
    const CliRun run = Finish(import);
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    const QStringList errors = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(errors.size(), 1) << run.err.toStdString();
    const QRegularExpressionMatch said =
        QRegularExpression(QStringLiteral("stopped at record #(\\d+):.* (\\d+) payees were added before it"))
            .match(errors.first());
    ASSERT_TRUE(said.hasMatch()) << errors.first().toStdString();
    // The failure was logged once, not for every remaining record.
    EXPECT_EQ(run.out.count(QStringLiteral("The import stopped")), 1) << run.out.left(2000).toStdString();
    const int added = said.captured(2).toInt();
    EXPECT_GT(added, 0);
    EXPECT_LT(added, 20000);
    // Only the records since the last commit were undone.
    EXPECT_GT(said.captured(1).toInt(), added);
    EXPECT_LE(said.captured(1).toInt(), added + TdmPayee::ImportChunk);
    EXPECT_EQ(Read(file).payees, added);
}

TEST(DataSafety, AnImportKilledAtAnyMomentLosesAtMostTheRecordsSinceItsLastCommit)
{
    constexpr int Payees = 4000;
    QTemporaryDir pristine;
    ASSERT_EQ(Vtcheque({QStringLiteral("db")}, pristine.path()).status, 0);
    const QString newFile = pristine.filePath(QStringLiteral("DB.VTDB"));
    const QStringList import = {
        QStringLiteral("payees"), QStringLiteral("import"),
        WritePayeeFile(pristine.path(), Payees, QStringLiteral("Payee %1 of the office list"))};

    QTemporaryDir timed;
    ASSERT_TRUE(QFile::copy(newFile, timed.filePath(QStringLiteral("DB.VTDB"))));
    const qint64 whole = Duration(import, timed.path());

    constexpr int Moments = 12;
    int partial = 0;
    for (int moment = 0; moment <= Moments; ++moment) {
        SCOPED_TRACE(moment);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("DB.VTDB"));
        ASSERT_TRUE(QFile::copy(newFile, file));
        KillAfter(import, dir.path(), whole * moment / Moments, SIGKILL);

        // Whole chunks only: the one in flight went with the process.
        const FileFacts facts = Read(file);
        ASSERT_TRUE(facts.error.isEmpty()) << facts.error.toStdString();
        EXPECT_EQ(facts.payees % TdmPayee::ImportChunk, 0) << facts.payees;
        if (facts.payees > 0 && facts.payees < Payees)
            ++partial;

        // The same file again adds exactly what is missing.
        const CliRun again = Vtcheque(import, dir.path());
        ASSERT_EQ(again.status, 0) << again.err.toStdString();
        EXPECT_TRUE(again.out.contains(QStringLiteral("Imported: %1\n").arg(Payees - facts.payees)))
            << again.out.right(200).toStdString();
        EXPECT_TRUE(again.out.contains(QStringLiteral("Skipped: %1\n").arg(facts.payees)));
        EXPECT_EQ(Read(file).payees, Payees);
    }
    EXPECT_GT(partial, 0); // some kills fell in the middle of the import
}

// These three use the user's own lock folder, as every vtcheque does: no other program of the
// user may use the engine while they run.
TEST(DataSafety, EngineFilesOfKilledRunsDoNotPileUp)
{
    constexpr int Payees = 4000;
    QTemporaryDir dir;
    ASSERT_EQ(Vtcheque({QStringLiteral("db")}, dir.path()).status, 0);
    const QStringList import = {QStringLiteral("payees"), QStringLiteral("import"),
                                WritePayeeFile(dir.path(), Payees, QStringLiteral("Payee %1 of the list"))};
    const QString name = EngineFiles::EngineName(dir.filePath(QStringLiteral("DB.VTDB")));
    const qint64 whole = Duration(import, dir.path());

    constexpr int Moments = 10;
    int killedInUse = 0;
    for (int moment = 1; moment <= Moments; ++moment) {
        SCOPED_TRACE(moment);
        KillAfter(import, dir.path(), whole * moment / (Moments + 2), SIGKILL);
        if (!FilesNaming(UserLockFolder(), name).isEmpty())
            ++killedInUse;
        // The next run, alone, finds the folder as if nothing had been killed.
        ASSERT_EQ(Vtcheque({QStringLiteral("payees"), QStringLiteral("list")}, dir.path()).status, 0);
        EXPECT_EQ(QDir(UserLockFolder()).entryList(QDir::Files), QStringList{QStringLiteral("fb_init")});
    }
    EXPECT_GT(killedInUse, 0); // some kills left the engine's files behind
}

TEST(DataSafety, EngineFilesAreLeftAloneWhileAnotherRunGoesOn)
{
    constexpr int Payees = 20000;
    QTemporaryDir busy, killed, other;
    for (const QTemporaryDir *dir : {&busy, &killed, &other})
        ASSERT_EQ(Vtcheque({QStringLiteral("db")}, dir->path()).status, 0);
    const QString busyName = EngineFiles::EngineName(busy.filePath(QStringLiteral("DB.VTDB")));
    const QString killedName = EngineFiles::EngineName(killed.filePath(QStringLiteral("DB.VTDB")));
    const QStringList import = {QStringLiteral("payees"), QStringLiteral("import"),
                                WritePayeeFile(busy.path(), Payees, QStringLiteral("Payee %1 of the list"))};

    // One run goes on while another is killed in the middle and a third starts and ends.
    const std::unique_ptr<QProcess> running = StartVtcheque(import, busy.path());
    ASSERT_TRUE(running->waitForStarted());
    for (int waited = 0; FilesNaming(UserLockFolder(), busyName).isEmpty() && waited < 200; ++waited)
        QThread::msleep(50);
    ASSERT_FALSE(FilesNaming(UserLockFolder(), busyName).isEmpty());
    const std::unique_ptr<QProcess> victim = StartVtcheque(import, killed.path());
    for (int waited = 0; FilesNaming(UserLockFolder(), killedName).isEmpty() && waited < 200; ++waited)
        QThread::msleep(20);
    ::kill(pid_t(victim->processId()), SIGKILL);
    victim->waitForFinished(30000);
    const QStringList leftBehind = FilesNaming(UserLockFolder(), killedName);
    ASSERT_FALSE(leftBehind.isEmpty());
    ASSERT_EQ(Vtcheque({QStringLiteral("payees"), QStringLiteral("list")}, other.path()).status, 0);
    ASSERT_FALSE(running->waitForFinished(1)) << "the import ended too soon to tell";

    // Nothing was removed while a run went on, and that run lost nothing.
    EXPECT_EQ(FilesNaming(UserLockFolder(), killedName), leftBehind);
    const CliRun run = Finish(*running);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(Read(busy.filePath(QStringLiteral("DB.VTDB"))).payees, Payees);
    // Once none runs, the next start removes what the killed run left.
    ASSERT_EQ(Vtcheque({QStringLiteral("payees"), QStringLiteral("list")}, other.path()).status, 0);
    EXPECT_EQ(QDir(UserLockFolder()).entryList(QDir::Files), QStringList{QStringLiteral("fb_init")});
}

TEST(DataSafety, AFileOpenInAnEngineWithItsLocksElsewhereIsNotWritten)
{
    QTemporaryDir dir;
    ASSERT_EQ(Vtcheque({QStringLiteral("db")}, dir.path()).status, 0);
    const QString file = dir.filePath(QStringLiteral("DB.VTDB"));
    IsqlSession::Folder elsewhere;
    // At each step of a session of the other engine: attached, reading, in a transaction that wrote.
    const QStringList steps = {QStringLiteral("SELECT 'step' FROM RDB$DATABASE;"),
                               QStringLiteral("SELECT 'step', COUNT(*) FROM VT_CW_PAYEE;"),
                               QStringLiteral("INSERT INTO VT_CW_PAYEE (CCP_NAME) VALUES ('Other'); "
                                              "SELECT 'step' FROM RDB$DATABASE;")};
    {
        IsqlSession other(elsewhere.Lock(), elsewhere.Conf(), file);
        for (const QString &step : steps) {
            SCOPED_TRACE(step.toStdString());
            ASSERT_TRUE(other.Says(step, QStringLiteral("step")));
            const CliRun run = Vtcheque(
                {QStringLiteral("payees"), QStringLiteral("add"), QStringLiteral("Mine")}, dir.path());
            EXPECT_EQ(run.status, 1);
            EXPECT_TRUE(
                run.err.contains(QStringLiteral("keeps the database engine's locks in another folder")))
                << run.err.toStdString();
        }
        EXPECT_TRUE(
            other.Says(QStringLiteral("COMMIT; SELECT 'done' FROM RDB$DATABASE;"), QStringLiteral("done")));
        EXPECT_TRUE(other.Quit());
    }
    EXPECT_EQ(Read(file).payees, 1); // only the other engine's row
    const CliRun after =
        Vtcheque({QStringLiteral("payees"), QStringLiteral("add"), QStringLiteral("Mine")}, dir.path());
    EXPECT_EQ(after.status, 0) << after.err.toStdString();
    EXPECT_EQ(Read(file).payees, 2);
}
