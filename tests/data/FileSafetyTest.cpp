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
