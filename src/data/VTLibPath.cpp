#include "data/VTLibPath.h"

#include <QDir>
#include <QStandardPaths>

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
