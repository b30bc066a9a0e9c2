/*
 * Opens web addresses through the desktop, or hands them to a recorder set by tests. Also builds
 * the program's web and support addresses, each of which an environment variable may override.
 */
#include "ui/VTShell.h"

#include <QDesktopServices>

namespace {

std::function<void(const QUrl &)> &Recorder()
{
    static std::function<void(const QUrl &)> recorder;
    return recorder;
}

} // namespace

void VTShell::Open(const QUrl &url)
{
    if (Recorder())
        return Recorder()(url);
    QDesktopServices::openUrl(url);
}

void VTShell::SetRecorder(std::function<void(const QUrl &)> recorder) { Recorder() = std::move(recorder); }

QUrl VTShell::WebPage(const QString &path)
{
    QString base = qEnvironmentVariable("VANTREL_WEB_URL", QStringLiteral("https://www.vantrel.example.com"));
    // Trailing slashes are stripped so that the base joined with a path starting with a slash has
    // exactly one slash between them.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + path);
}

QString VTShell::SupportEmail()
{
    return qEnvironmentVariable("VANTREL_SUPPORT_EMAIL", QStringLiteral("support@vantrel.example.com"));
}
