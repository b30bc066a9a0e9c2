#include "data/EngineFiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <optional>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace EngineFiles {

namespace {

#ifdef Q_OS_UNIX
// A file opened (and created where missing) for its lock only; closed, and so unlocked, at the
// end of the scope.
class LockFile
{
public:
    explicit LockFile(const QString &path)
        : FHandle(
              ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
    }
    ~LockFile()
    {
        if (FHandle >= 0)
            ::close(FHandle);
    }
    LockFile(const LockFile &) = delete;
    LockFile &operator=(const LockFile &) = delete;

    bool TryLock(int mode) const { return FHandle >= 0 && ::flock(FHandle, mode | LOCK_NB) == 0; }
    // Keeps the file open, and so its lock held, until the process ends.
    void KeepForLife() { FHandle = -1; }

private:
    int FHandle;
};

// Removes the file unless some process holds a lock on it. An engine keeps a shared lock on each
// of these files from the moment it opens one (under fb_init) until after it removed it itself.
bool RemovedUnlessLocked(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const int handle = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (handle < 0)
        return false;
    const bool removed = ::flock(handle, LOCK_EX | LOCK_NB) == 0 && ::unlink(native.constData()) == 0;
    ::close(handle);
    return removed;
}
#endif

// The engine's files that it locks while it uses them: lock tables, event and monitoring areas,
// the trace area, the user mapping area.
const QStringList LockedFiles = {QStringLiteral("fb_lock_*"), QStringLiteral("fb_event_*"),
                                 QStringLiteral("fb12_monitor_*"), QStringLiteral("fb12_trace"),
                                 QStringLiteral("fb_user_mapping")};
// The trace area names one of these logs, unlocked: in use exactly while the trace area is.
const QString TraceLogs = QStringLiteral("fb_trace_*");

#ifdef Q_OS_UNIX
// The file as the system lists it among the locks: device (major:minor, in hex) and inode.
struct FileKey
{
    unsigned major = 0;
    unsigned minor = 0;
    quint64 inode = 0;
};

std::optional<FileKey> KeyOf(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileKey{::major(info.st_dev), ::minor(info.st_dev), quint64(info.st_ino)};
}

// The processes that hold a whole-file lock (flock) on each file, as /proc/locks lists them.
QSet<qint64> HoldersOf(const QByteArray &locks, const FileKey &key)
{
    QSet<qint64> holders;
    for (const QByteArray &line : locks.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // "N: FLOCK ADVISORY READ pid maj:min:inode start end"; waiting requests have "->".
        if (fields.size() < 6 || fields.at(1) != "FLOCK")
            continue;
        const QList<QByteArray> file = fields.at(5).split(':');
        bool ok[3] = {false, false, false};
        if (file.size() == 3 && file.at(0).toUInt(&ok[0], 16) == key.major &&
            file.at(1).toUInt(&ok[1], 16) == key.minor && file.at(2).toULongLong(&ok[2]) == key.inode &&
            ok[0] && ok[1] && ok[2])
            holders.insert(fields.at(4).toLongLong());
    }
    return holders;
}

// Whether some process holds the data file without holding its lock table in lockFolder.
bool SeenForeign(const QString &dataFile, const QString &lockFolder)
{
    QFile list(QStringLiteral("/proc/locks"));
    const std::optional<FileKey> data = KeyOf(dataFile);
    if (!data || !list.open(QIODevice::ReadOnly))
        return false;
    const QByteArray locks = list.readAll();
    const QSet<qint64> users = HoldersOf(locks, *data);
    if (users.isEmpty())
        return false;
    const std::optional<FileKey> table =
        KeyOf(QDir(lockFolder).filePath(QStringLiteral("fb_lock_") + EngineName(dataFile)));
    return !table || !HoldersOf(locks, *table).contains(users);
}
#endif

} // namespace

int RemoveStale(const QString &lockFolder)
{
#ifdef Q_OS_UNIX
    const QDir folder(lockFolder);
    const LockFile startUp(folder.filePath(QStringLiteral("fb_init")));
    if (!startUp.TryLock(LOCK_EX))
        return 0;
    int removed = 0;
    const auto filters = QDir::Files | QDir::Hidden | QDir::System;
    for (const QString &name : folder.entryList(LockedFiles, filters))
        removed += RemovedUnlessLocked(folder.filePath(name)) ? 1 : 0;
    if (!QFileInfo::exists(folder.filePath(QStringLiteral("fb12_trace")))) {
        for (const QString &name : folder.entryList({TraceLogs}, filters))
            removed += QFile::remove(folder.filePath(name)) ? 1 : 0;
    }
    return removed;
#else
    Q_UNUSED(lockFolder);
    return 0;
#endif
}

void TakeShare(const QString &engineFolder, const QString &lockFolder, int waitSeconds)
{
#ifdef Q_OS_UNIX
    LockFile share(engineFolder + QStringLiteral("/engine.lock"));
    if (share.TryLock(LOCK_EX)) {
        RemoveStale(lockFolder);
        share.TryLock(LOCK_SH);
    } else {
        // Another process holds it exclusively only while it removes stale files, which takes a
        // moment. Should it not let go, this process goes on without its share: the removal spares
        // every file an engine holds, so the share only keeps it from looking.
        const QDeadlineTimer deadline{std::chrono::seconds(waitSeconds)};
        while (!share.TryLock(LOCK_SH) && !deadline.hasExpired())
            QThread::msleep(20);
    }
    share.KeepForLife();
#else
    Q_UNUSED(engineFolder);
    Q_UNUSED(lockFolder);
    Q_UNUSED(waitSeconds);
#endif
}

QString EngineName(const QString &dataFile)
{
#ifdef Q_OS_UNIX
    struct stat info;
    if (::stat(QFile::encodeName(dataFile).constData(), &info) != 0)
        return QString();
    // Each as eight bytes in little-endian order, in hex.
    QByteArray bytes;
    for (const quint64 part : {quint64(info.st_dev), quint64(info.st_ino)})
        for (int i = 0; i < 8; ++i)
            bytes.append(char((part >> (8 * i)) & 0xff));
    return QString::fromLatin1(bytes.toHex());
#else
    Q_UNUSED(dataFile);
    return QString();
#endif
}

QString ForeignEngineProblem(const QString &dataFile, const QString &lockFolder)
{
#ifdef Q_OS_UNIX
    // An engine of ours locks the data file a moment before its lock table (longer when many
    // start at once: it opens the table under the start-up lock), and lets go of the table a
    // moment before the file: only what lasts is another engine's.
    const QDeadlineTimer deadline{std::chrono::seconds(10)};
    while (SeenForeign(dataFile, lockFolder)) {
        if (deadline.hasExpired())
            return QStringLiteral(
                       "The data file %1 is open in a program that keeps the database engine's locks "
                       "in another folder than %2 (an older build of Vantrel Cheque Writer, or another "
                       "Firebird program). The two would overwrite each other's changes: close that "
                       "program and try again; nothing was changed.")
                .arg(QDir::toNativeSeparators(dataFile), QDir::toNativeSeparators(lockFolder));
        QThread::msleep(50);
    }
#else
    Q_UNUSED(dataFile);
    Q_UNUSED(lockFolder);
#endif
    return QString();
}

} // namespace EngineFiles
