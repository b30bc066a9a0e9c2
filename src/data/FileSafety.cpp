/*
 * Implements file steps that survive a kill: data goes under a temporary name, is flushed with
 * fsync, then takes its final name through Rename, which also flushes the folder's entries, so a
 * reader sees no file or a whole one. CopyToNew and WriteReplacing both end in Rename. On Unix,
 * Rename uses a hard link to refuse a taken name and rename to replace one. Elsewhere it uses
 * QFile calls and the flushes report success without doing anything. The private-folder and
 * private-file helpers clear group and other permission bits on paths this user owns.
 */
#include "data/FileSafety.h"

#include "common/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace FileSafety {

namespace {

QString Native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString SystemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Flushes a file, or with the folder flag a folder's entries, to disk.
bool SyncPath(const QString &path, bool folder)
{
#ifdef Q_OS_UNIX
    // A folder opened read-only with O_DIRECTORY is what lets fsync flush its entries, so a rename
    // just made is kept on disk.
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0)
        return false;
    // The descriptor is closed whatever fsync returned; only fsync's result decides the answer.
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#else
    Q_UNUSED(path);
    Q_UNUSED(folder);
    return true;
#endif
}

} // namespace

void SyncFile(const QString &path)
{
    if (!SyncPath(path, false))
        throw Error(QStringLiteral("%1 cannot be written to disk: %2").arg(Native(path), SystemReason()));
}

void CopyToNew(const QString &source, const QString &target)
{
    // The temporary name is fixed beside the target. A leftover from a killed earlier copy is
    // removed first, because the NewOnly open below would fail on it.
    const QString part = target + QStringLiteral(".tmp");
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("%1 cannot be read: %2").arg(Native(source), in.errorString()));
    QFile::remove(part);
    QFile out(part);
    // NewOnly refuses an existing file, and the owner-only permissions close the copy to other
    // users from the moment it is created.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw Error(QStringLiteral("%1 cannot be written: %2").arg(Native(part), out.errorString()));
    // Closes and deletes the partial file before throwing, so no half copy stays under the
    // temporary name.
    auto fail = [&](const QString &reason) {
        out.close();
        QFile::remove(part);
        throw Error(reason);
    };
    // One 1 MiB buffer is reused for every read; a read of 0 bytes marks the end of source.
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(chunk.data(), chunk.size());
        if (read < 0)
            fail(QStringLiteral("%1 cannot be read: %2").arg(Native(source), in.errorString()));
        if (read == 0)
            break;
        if (out.write(chunk.constData(), read) != read)
            fail(QStringLiteral("%1 cannot be written: %2").arg(Native(part), out.errorString()));
    }
    if (!out.flush())
        fail(QStringLiteral("%1 cannot be written: %2").arg(Native(part), out.errorString()));
#ifdef Q_OS_UNIX
    // flush only hands Qt's buffer to the system; fsync puts the bytes on disk before the name can
    // appear.
    if (::fsync(out.handle()) != 0)
        fail(QStringLiteral("%1 cannot be written: %2").arg(Native(part), SystemReason()));
#endif
    out.close();
    try {
        // Without replace, a taken target makes Rename throw, and the temporary copy is removed
        // before the error goes on.
        Rename(part, target, false);
    } catch (const Error &) {
        QFile::remove(part);
        throw;
    }
}

void Rename(const QString &from, const QString &to, bool replace)
{
#ifdef Q_OS_UNIX
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // Without replace, a hard link is the one step that fails when the name is taken.
    int result = replace ? ::rename(source.constData(), target.constData())
                         : ::link(source.constData(), target.constData());
    // Some file systems have no hard links; the callers hold the data file's lock, so a look
    // before the rename is as good there.
    if (result != 0 && !replace && (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS)) {
        // Setting EEXIST makes the message below say the name already exists.
        if (QFileInfo::exists(to)) {
            errno = EEXIST;
        } else {
            result = ::rename(source.constData(), target.constData());
            // The name moved by rename, so no second link is left for the unlink below.
            replace = true;
        }
    }
    if (result != 0)
        throw Error(errno == EEXIST ? QStringLiteral("%1 already exists").arg(Native(to))
                                    : QStringLiteral("%1 cannot be renamed to %2: %3")
                                          .arg(Native(from), Native(to), SystemReason()));
    // After a link both names point at the file; dropping the source leaves only the target.
    if (!replace)
        ::unlink(source.constData());
#else
    // QFile::rename does not overwrite, so the target is removed first when replace is set.
    if (replace)
        QFile::remove(to);
    if (!QFile::rename(from, to))
        throw Error(QStringLiteral("%1 cannot be renamed to %2").arg(Native(from), Native(to)));
#endif
    // A rename changes the folder's entries, so the folder itself is flushed to make the new name
    // durable.
    if (!SyncPath(QFileInfo(to).absolutePath(), true))
        throw Error(QStringLiteral("the folder of %1 cannot be written to disk").arg(Native(to)));
}

void WriteReplacing(const QString &target, const std::function<void(const QString &part)> &write)
{
    // Beside the target, so that giving it its name is a rename on one file system.
    QTemporaryFile part(target + QStringLiteral(".XXXXXX.tmp"));
    // QTemporaryFile makes a unique name from the XXXXXX pattern. It is closed at once so that
    // write can open the file by name itself.
    if (!part.open())
        throw Error(QStringLiteral("%1 cannot be written: %2").arg(Native(target), part.errorString()));
    part.close();
    // If write, SyncFile or Rename throws, auto-remove is still on and the temporary file is
    // deleted when part goes out of scope.
    write(part.fileName());
    SyncFile(part.fileName());
    Rename(part.fileName(), target, true);
    part.setAutoRemove(false); // it has its name now
}

void MakePrivateFolder(const QString &path)
{
    QFileInfo info(path);
    if (!info.exists()) {
        // Missing parents are made with default permissions; only the last folder gets owner-only
        // bits.
        const QString parent = QDir::cleanPath(path + QStringLiteral("/.."));
        if (!QDir().mkpath(parent) ||
            !QDir().mkdir(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
            // mkdir may fail because another process made the folder meanwhile; a folder found
            // there now counts as success.
            info.refresh();
            if (!info.isDir())
                throw Error(QStringLiteral("The folder %1 cannot be created.").arg(Native(path)));
        }
        info.refresh();
    }
    if (!info.isDir())
        throw Error(QStringLiteral("%1 is not a folder.").arg(Native(path)));
#ifdef Q_OS_UNIX
    struct stat st;
    const QByteArray native = QFile::encodeName(path);
    // Only a folder this user owns that has a group or other bit is changed; clearing 077 keeps
    // the owner bits, so 0755 becomes 0700.
    if (::stat(native.constData(), &st) == 0 && st.st_uid == ::getuid() && (st.st_mode & 077) != 0)
        ::chmod(native.constData(), st.st_mode & ~mode_t(077));
#endif
}

void MakePrivateFile(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat st;
    const QByteArray native = QFile::encodeName(path);
    // The mode is set to exactly 0600, so 0744 becomes 0600 and the owner's execute bit goes too.
    if (::stat(native.constData(), &st) == 0 && st.st_uid == ::getuid() && (st.st_mode & 077) != 0)
        ::chmod(native.constData(), S_IRUSR | S_IWUSR);
#else
    Q_UNUSED(path);
#endif
}

} // namespace FileSafety
