#include "data/EngineFiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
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
// the trace area.
const QStringList LockedFiles = {QStringLiteral("fb_lock_*"), QStringLiteral("fb_event_*"),
                                 QStringLiteral("fb12_monitor_*"), QStringLiteral("fb12_trace")};
// The trace area names one of these logs, unlocked: in use exactly while the trace area is.
const QString TraceLogs = QStringLiteral("fb_trace_*");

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

} // namespace EngineFiles
