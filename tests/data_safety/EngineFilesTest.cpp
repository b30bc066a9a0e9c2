#include "data/EngineFiles.h"
#include "IsqlSession.h"

#include <QStringList>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

// The removal of the files that killed engines leave in a lock folder, on a folder of the test's
// own, with real engines (isql-fb) attached to real database files and killed.

TEST(EngineFiles, FilesOfKilledEnginesGoAndFilesInUseStay)
{
    IsqlSession::Folder folder;
    const QString kept = folder.root.filePath(QStringLiteral("kept.fdb"));
    const QString left = folder.root.filePath(QStringLiteral("left.fdb"));
    IsqlSession(folder.Lock(), folder.Conf(), kept, true).Quit();
    IsqlSession(folder.Lock(), folder.Conf(), left, true).Quit();

    IsqlSession user(folder.Lock(), folder.Conf(), kept);
    ASSERT_TRUE(user.Says(QStringLiteral("SELECT 'held' FROM RDB$DATABASE;"), QStringLiteral("held")));
    IsqlSession killed(folder.Lock(), folder.Conf(), left);
    ASSERT_TRUE(killed.Says(QStringLiteral("SELECT 'open' FROM RDB$DATABASE;"), QStringLiteral("open")));
    killed.Kill();
    const QStringList leftBehind = FilesNaming(folder.Lock(), EngineFiles::EngineName(left));
    ASSERT_GE(leftBehind.size(), 2) << leftBehind.join(' ').toStdString(); // its lock table and monitoring
    const QStringList inUse = FilesNaming(folder.Lock(), EngineFiles::EngineName(kept));
    ASSERT_GE(inUse.size(), 2);

    EXPECT_EQ(EngineFiles::RemoveStale(folder.Lock()), leftBehind.size());
    EXPECT_EQ(FilesNaming(folder.Lock(), EngineFiles::EngineName(left)), QStringList());
    EXPECT_EQ(FilesNaming(folder.Lock(), EngineFiles::EngineName(kept)), inUse);
    EXPECT_TRUE(QFileInfo::exists(folder.root.filePath(QStringLiteral("lock/fb12_trace"))));

    // The engine that was spared goes on changing its file and ends cleanly, its files with it.
    EXPECT_TRUE(user.Says(QStringLiteral("CREATE TABLE T (N INTEGER); COMMIT; INSERT INTO T VALUES (7); "
                                         "COMMIT; SELECT 'sum ' || SUM(N) FROM T;"),
                          QStringLiteral("sum 7")));
    EXPECT_TRUE(user.Quit());
    EXPECT_EQ(FilesNaming(folder.Lock(), EngineFiles::EngineName(kept)), QStringList());
    // The trace area still counts the killed engine as a user, so the last one left it too.
    EngineFiles::RemoveStale(folder.Lock());
    EXPECT_EQ(QDir(folder.Lock()).entryList(QDir::Files), QStringList{QStringLiteral("fb_init")});
}

TEST(EngineFiles, NothingIsRemovedWhileAnEngineStarts)
{
    IsqlSession::Folder folder;
    const QString file = folder.root.filePath(QStringLiteral("left.fdb"));
    IsqlSession(folder.Lock(), folder.Conf(), file, true).Quit();
    IsqlSession killed(folder.Lock(), folder.Conf(), file);
    ASSERT_TRUE(killed.Says(QStringLiteral("SELECT 'open' FROM RDB$DATABASE;"), QStringLiteral("open")));
    killed.Kill();
    const QStringList leftBehind = QDir(folder.Lock()).entryList(QDir::Files);
    // The lock table, the monitoring area, the trace area and its log beside the start-up lock.
    ASSERT_GE(leftBehind.size(), 5) << leftBehind.join(' ').toStdString();

    // An engine holds its start-up lock while it opens and locks its files.
    const int startUp =
        ::open(QFile::encodeName(folder.root.filePath(QStringLiteral("lock/fb_init"))).constData(), O_RDWR);
    ASSERT_GE(startUp, 0);
    ASSERT_EQ(::flock(startUp, LOCK_EX), 0);
    EXPECT_EQ(EngineFiles::RemoveStale(folder.Lock()), 0);
    EXPECT_EQ(QDir(folder.Lock()).entryList(QDir::Files), leftBehind);
    ::close(startUp);

    EXPECT_EQ(EngineFiles::RemoveStale(folder.Lock()), leftBehind.size() - 1);
    EXPECT_EQ(QDir(folder.Lock()).entryList(QDir::Files), QStringList{QStringLiteral("fb_init")});
    // A new engine on the same file starts afresh.
    IsqlSession again(folder.Lock(), folder.Conf(), file);
    EXPECT_TRUE(again.Says(QStringLiteral("SELECT 'again' FROM RDB$DATABASE;"), QStringLiteral("again")));
    EXPECT_TRUE(again.Quit());
}
