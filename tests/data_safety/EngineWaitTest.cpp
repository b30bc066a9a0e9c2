#include "../cli/CliRun.h"
#include "UserLockFolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

// A process that died or hangs while holding one of the engine's shared locks must not leave
// every later start hanging without a word. Holding the engine's start-up lock stands in for it.
// This blocks every use of the engine by this user while it runs, so it runs alone.
TEST(EngineWait, AStartThatCannotGetTheEngineEndsWithAMessage)
{
    const QString lockFolder = UserLockFolder();
    ASSERT_TRUE(QFileInfo(lockFolder).isDir());
    const int fd = ::open(QFile::encodeName(lockFolder + QStringLiteral("/fb_init")).constData(),
                          O_RDWR | O_CREAT, 0660);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    QTemporaryDir dir;
    QElapsedTimer timer;
    timer.start();
    const CliRun run = Vtcheque({QStringLiteral("db")}, dir.path());
    const qint64 waited = timer.elapsed();
    ::flock(fd, LOCK_UN);
    ::close(fd);

    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("did not answer within 20 seconds")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(lockFolder)) << run.err.toStdString();
    EXPECT_GE(waited, 19000);
    EXPECT_LT(waited, 45000);
    // Once the lock is free the same start works.
    EXPECT_EQ(Vtcheque({QStringLiteral("db")}, dir.path()).status, 0);
}
