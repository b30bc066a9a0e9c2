#pragma once

#include <QFile>
#include <QString>
#include <pwd.h>
#include <unistd.h>

// The engine's lock folder of every process of this user: in the home folder of the account,
// whatever the environment says.
inline QString UserLockFolder()
{
    return QFile::decodeName(::getpwuid(::getuid())->pw_dir) +
           QStringLiteral("/.local/state/vantrel/firebird/lock");
}
