#include "update/VTLibUtils.h"

#include "data/VTLibPath.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

QString TVTLibUtils::GetTempFolder()
{
    const QString folder = TVTLibPath::PrivateTempFolder(QStringLiteral("vantrel"));
    return folder.isEmpty() ? folder : folder + QLatin1Char('/');
}

bool TVTLibUtils::ReplaceFile(const QString &fileName, const QByteArray &content, QString &error)
{
    // QSaveFile would follow a link at fileName and write where it points.
    QTemporaryFile file(fileName + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(content) != content.size() || !file.flush()) {
        error = file.errorString();
        return false;
    }
    file.close();
    std::error_code failed;
    std::filesystem::rename(std::filesystem::path(file.fileName().toStdU16String()),
                            std::filesystem::path(fileName.toStdU16String()), failed);
    if (failed) {
        error = QString::fromStdString(failed.message());
        return false;
    }
    file.setAutoRemove(false);
    return true;
}
