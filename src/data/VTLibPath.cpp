#include "data/VTLibPath.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <map>
#include <memory>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// True when path is a real folder (not a link) of this user's that only this user can enter,
// creating it so when it does not exist. /tmp is sticky, so once checked nobody else can swap it.
bool IsOwnClosedFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return false;
    struct stat info;
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    return (info.st_mode & 07777) == S_IRWXU || ::chmod(native.constData(), S_IRWXU) == 0;
}

QString UserSuffix()
{
    return QLatin1Char('-') + QString::number(::getuid());
}
#else
// The temporary folder is the user's own here.
bool IsOwnClosedFolder(const QString &path)
{
    return QDir().mkpath(path);
}

QString UserSuffix()
{
    return QString();
}
#endif

} // namespace

QString TVTLibPath::AppDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString TVTLibPath::DataPath()
{
    QString path = qEnvironmentVariable("VANTREL_DATA_DIR");
    if (path.isEmpty())
        path = AppDataFolder() + QStringLiteral("/Vantrel/Data");
    path = QDir::cleanPath(path);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString TVTLibPath::PrivateTempFolder(const QString &name)
{
    const QString folder = QDir::tempPath() + QLatin1Char('/') + name + UserSuffix();
    if (IsOwnClosedFolder(folder))
        return folder;
    // Someone else holds that name: use a fresh folder of our own (made with owner-only rights)
    // instead, the same one for the rest of the process.
    static QMutex lock;
    static std::map<QString, std::unique_ptr<QTemporaryDir>> fresh;
    const QMutexLocker locked(&lock);
    std::unique_ptr<QTemporaryDir> &dir = fresh[folder];
    if (!dir)
        dir = std::make_unique<QTemporaryDir>(folder + QStringLiteral("-XXXXXX"));
    return dir->isValid() ? dir->path() : QString();
}
