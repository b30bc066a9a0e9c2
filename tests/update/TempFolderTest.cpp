/*
 * Tests how TVTLibUtils picks its temporary folder and replaces files, each test inside a
 * TestTempPath so that TMPDIR points at a folder of the test's own. The folder tests call
 * GetTempFolder, then check with lstat that the result is a real folder with mode 0700, owned by
 * the current user and lying inside that temporary path. They cover a folder whose mode was
 * widened, a link planted under its name and a folder owned by another user. The ReplaceFile tests
 * check that a link is replaced rather than followed, and that a missing parent folder raises an
 * Error.
 */
#include "TestTempPath.h"
#include "common/Error.h"
#include "update/VTLibUtils.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder's own mode and owner, not those of what a link points to.
struct stat Lstat(const QString &path)
{
    // Zeroed first, so a failed lstat gives zeros that the mode and owner checks then reject; the
    // EXPECT records the failure and the test goes on.
    struct stat info
    {
    };
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info;
}

void ExpectPrivateFolder(const QString &folder, const TestTempPath &temp)
{
    // The result must end in a separator, since chopped(1) below strips it; an ASSERT here ends
    // only this helper, not the calling test.
    ASSERT_TRUE(folder.endsWith(QLatin1Char('/'))) << folder.toStdString();
    EXPECT_TRUE(folder.startsWith(temp.Path() + QLatin1Char('/'))) << folder.toStdString();
    const struct stat info = Lstat(folder.chopped(1));
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // Masking with 07777 drops the file type bits but keeps setuid, setgid and sticky, so any of
    // those makes the mode differ from 0700.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(info.st_uid, ::getuid());
}

QByteArray Read(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

TEST(TempFolder, IsAFolderOnlyTheUserCanEnterAndStaysTheSame)
{
    TestTempPath temp;
    const QString folder = TVTLibUtils::GetTempFolder();
    ExpectPrivateFolder(folder, temp);
    EXPECT_EQ(TVTLibUtils::GetTempFolder(), folder);
}

TEST(TempFolder, AFolderOfOursLeftOpenIsClosedAgain)
{
    TestTempPath temp;
    const QString folder = TVTLibUtils::GetTempFolder();
    // Opens the folder to everyone; the next call must return the same path and tighten the mode
    // again.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    EXPECT_EQ(TVTLibUtils::GetTempFolder(), folder);
    ExpectPrivateFolder(folder, temp);
}

TEST(TempFolder, ALinkPlantedInItsPlaceIsNotFollowed)
{
    TestTempPath temp;
    const QString wanted = TVTLibUtils::GetTempFolder().chopped(1);
    // The folder goes first so that the link can take its exact name.
    ASSERT_TRUE(QDir(wanted).removeRecursively());
    // A folder of our own behind the link: only the link itself gives it away.
    const QString decoy = temp.Path() + QStringLiteral("/decoy");
    ASSERT_TRUE(QDir().mkdir(decoy));
    ASSERT_TRUE(QFile::link(decoy, wanted));

    const QString folder = TVTLibUtils::GetTempFolder();
    ExpectPrivateFolder(folder, temp);
    EXPECT_NE(folder.chopped(1), wanted);
    EXPECT_NE(QFileInfo(folder).canonicalFilePath(), QFileInfo(decoy).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(wanted).isSymLink());
    EXPECT_EQ(folder, TVTLibUtils::GetTempFolder()); // the stand-in lasts for the process
}

TEST(TempFolder, AFolderOfAnotherUserIsNotUsed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    TestTempPath temp;
    const QString wanted = TVTLibUtils::GetTempFolder().chopped(1);
    // Needs root; the folder GetTempFolder made is handed to uid and gid 65534.
    ASSERT_EQ(::chown(QFile::encodeName(wanted).constData(), 65534, 65534), 0);

    const QString folder = TVTLibUtils::GetTempFolder();
    ExpectPrivateFolder(folder, temp);
    EXPECT_NE(folder.chopped(1), wanted);
    EXPECT_EQ(Lstat(wanted).st_uid, 65534u);
}

TEST(ReplaceFile, ReplacesALinkItselfAndLeavesItsTargetAlone)
{
    TestTempPath temp;
    const QString target = temp.Path() + QStringLiteral("/precious.txt");
    const QString name = temp.Path() + QStringLiteral("/answer.ini");
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("precious");
    }
    ASSERT_TRUE(QFile::link(target, name));

    TVTLibUtils::ReplaceFile(name, "[Version]\nLatest=315\n");
    EXPECT_FALSE(QFileInfo(name).isSymLink());
    EXPECT_EQ(Read(name), QByteArray("[Version]\nLatest=315\n"));
    EXPECT_EQ(Read(target), QByteArray("precious"));
    // Nothing of the write is left beside it.
    EXPECT_EQ(QDir(temp.Path()).entryList(QDir::Files | QDir::System).size(), 2);
}

TEST(ReplaceFile, AFolderThatIsNotThereGivesAReasonAndLeavesNothing)
{
    TestTempPath temp;
    const QString name = temp.Path() + QStringLiteral("/missing/answer.ini");
    try {
        TVTLibUtils::ReplaceFile(name, "x");
        ADD_FAILURE() << "wrote into a folder that is not there";
    } catch (const Error &e) {
        EXPECT_TRUE(e.Message().startsWith(QDir::toNativeSeparators(name) + QStringLiteral(": ")))
            << e.what();
        // Beyond the path and ": ", the message must still carry a reason.
        EXPECT_GT(e.Message().size(), name.size() + 2) << e.what();
    }
    EXPECT_FALSE(QFileInfo::exists(name));
}
