/*
 * Two file helpers for the update check: a private temporary folder, and replacing a file by
 * writing a sibling file and renaming it over the name. Each failure throws Error, naming the file
 * in native form.
 */
#include "update/VTLibUtils.h"

#include "common/Error.h"
#include "data/VTLibPath.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

QString TVTLibUtils::GetTempFolder()
{
    const QString folder = TVTLibPath::PrivateTempFolder(QStringLiteral("vantrel"));
    // An empty result stays empty, so callers can test for no folder instead of receiving a bare
    // separator.
    return folder.isEmpty() ? folder : folder + QLatin1Char('/');
}

void TVTLibUtils::ReplaceFile(const QString &fileName, const QByteArray &content)
{
    const auto fail = [&](const QString &why) {
        throw Error(QDir::toNativeSeparators(fileName) + QStringLiteral(": ") + why);
    };
    // QSaveFile would follow a link at fileName and write where it points.
    QTemporaryFile file(fileName + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(content) != content.size() || !file.flush())
        fail(file.errorString());
    file.close();
    std::error_code failed;
    std::filesystem::rename(std::filesystem::path(file.fileName().toStdU16String()),
                            std::filesystem::path(fileName.toStdU16String()), failed);
    if (failed)
        fail(QString::fromStdString(failed.message()));
    // The temporary file is kept only after a successful rename. On any earlier throw it still
    // auto-removes, so no sibling file is left behind.
    file.setAutoRemove(false);
}
