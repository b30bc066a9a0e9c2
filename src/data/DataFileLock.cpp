/*
 * Implements the side lock with flock on a file named after the data file plus ".lock". Open keeps
 * the descriptor when it is asked for the same name again; otherwise it lets go of the old lock
 * and file first. TryShared and TryExclusive go through Take, which drops whatever is held and
 * then asks again without waiting. On Unix a Take can only succeed after Open has made a
 * descriptor. Elsewhere there is no system lock, and Take only records the mode.
 */
#include "data/DataFileLock.h"

#include "common/Error.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

DataFileLock::~DataFileLock()
{
#ifdef Q_OS_UNIX
    if (FHandle >= 0)
        ::close(FHandle);
#endif
}

void DataFileLock::Open(const QString &dataFile)
{
    const QString name = dataFile + QStringLiteral(".lock");
    if (FHandle >= 0 && name == FFileName)
        return;
    Unlock();
    FFileName = name;
#ifdef Q_OS_UNIX
    if (FHandle >= 0)
        ::close(FHandle);
    FHandle = ::open(QFile::encodeName(name).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (FHandle < 0)
        throw Error(QStringLiteral("The lock file %1 cannot be opened: %2")
                        .arg(QDir::toNativeSeparators(name), QString::fromLocal8Bit(std::strerror(errno))));
#endif
}

bool DataFileLock::Take(Held mode)
{
    if (FHeld == mode)
        return true;
#ifdef Q_OS_UNIX
    if (FHandle < 0)
        return false;
    // Moving from one kind to the other in one call could deadlock two processes that both
    // hold the shared lock and both want the exclusive one; let go first.
    Unlock();
    // A failed request leaves nothing held, because Unlock already ran. So a failed upgrade from
    // shared also gives up the shared lock.
    if (::flock(FHandle, (mode == Held::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0)
        return false;
#endif
    FHeld = mode;
    return true;
}

bool DataFileLock::TryShared()
{
    return Take(Held::Shared);
}

bool DataFileLock::TryExclusive()
{
    return Take(Held::Exclusive);
}

void DataFileLock::Unlock()
{
#ifdef Q_OS_UNIX
    if (FHandle >= 0 && FHeld != Held::None)
        ::flock(FHandle, LOCK_UN);
#endif
    FHeld = Held::None;
}

bool DataFileLock::FileInUse(const QString &dataFile)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(dataFile).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Asks for the data file's own lock, not the side lock: any holder makes this exclusive,
    // non-waiting request fail.
    const bool inUse = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return inUse;
#else
    Q_UNUSED(dataFile);
    return false;
#endif
}
