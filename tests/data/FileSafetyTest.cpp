#include "DataStoreFixture.h"

#include "common/Error.h"
#include "data/FileSafety.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Content(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(FileSafety, WriteReplacingPutsTheWholeFileInPlaceOrLeavesTheEarlierOne)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("register.csv"));
    Write(target, "earlier\r\n");
    const auto files = [&] { return QDir(dir.path()).entryList(QDir::Files); };

    QString written;
    FileSafety::WriteReplacing(target, [&](const QString &part) {
        written = part;
        // Beside the target, so that the rename stays on one file system.
        EXPECT_EQ(QFileInfo(part).absolutePath(), dir.path());
        EXPECT_EQ(Content(target), QByteArray("earlier\r\n"));
        Write(part, "new\r\n");
    });
    EXPECT_EQ(Content(target), QByteArray("new\r\n"));
    EXPECT_EQ(files(), QStringList{"register.csv"});

    // A write that fails halfway leaves the earlier file and no part of the new one.
    EXPECT_EQ(Refusal([&] {
                  FileSafety::WriteReplacing(target, [&](const QString &part) {
                      Write(part, "half");
                      throw Error(QStringLiteral("The disk is full."));
                  });
              }),
              QStringLiteral("The disk is full."));
    EXPECT_EQ(Content(target), QByteArray("new\r\n"));
    EXPECT_EQ(files(), QStringList{"register.csv"});

    // A folder that does not exist is named.
    const QString missing = dir.filePath(QStringLiteral("missing/register.csv"));
    const QString message = Refusal([&] { FileSafety::WriteReplacing(missing, [](const QString &) {}); });
    EXPECT_TRUE(message.startsWith(QDir::toNativeSeparators(missing) + QStringLiteral(" cannot be written")))
        << message.toStdString();
    EXPECT_FALSE(QFile::exists(missing));
}

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// A process writing the file over and over, killed at many moments: the file is always one whole
// version, never a part of one.
TEST(FileSafety, WriteReplacingKilledAtAnyMomentLeavesAWholeFile)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("report.pdf"));
    constexpr int size = 256 * 1024;
    Write(target, QByteArray(size, 'A'));
    for (int moment = 0; moment < 40; ++moment) {
        SCOPED_TRACE(moment);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int round = 0;; ++round)
                FileSafety::WriteReplacing(target, [&](const QString &part) {
                    QFile file(part);
                    if (!file.open(QIODevice::WriteOnly))
                        _exit(2);
                    // Written in pieces, so that a kill can fall between two of them.
                    for (int piece = 0; piece < 16; ++piece)
                        file.write(QByteArray(size / 16, char('a' + round % 26)));
                });
        }
        usleep(useconds_t(1000 + moment * 997 % 25000));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself: " << status;
        const QByteArray content = Content(target);
        ASSERT_EQ(content.size(), size);
        EXPECT_EQ(content.count(content.front()), size) << "a file of two versions";
    }
}
#endif
