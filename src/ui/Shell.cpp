#include "ui/Shell.h"

#include "ui/MessageBoxes.h"

#include <QDesktopServices>

namespace {

std::function<void(const QUrl &)> &Recorder()
{
    static std::function<void(const QUrl &)> recorder;
    return recorder;
}

} // namespace

void Shell::Open(const QUrl &url, QWidget *parent)
{
    if (Recorder())
        return Recorder()(url);
    // Without a handler on this system nothing happens at all; the user must at least learn the
    // address to open it by hand.
    if (!QDesktopServices::openUrl(url))
        MessageBoxes::Error(parent,
                            QStringLiteral("No program on this computer opens this address. Copy it and open "
                                           "it yourself:\n\n%1")
                                .arg(url.isLocalFile() ? url.toLocalFile() : url.toString()));
}

void Shell::SetRecorder(std::function<void(const QUrl &)> recorder)
{
    Recorder() = std::move(recorder);
}

QUrl Shell::WebPage(const QString &path)
{
    QString base = qEnvironmentVariable("VANTREL_WEB_URL", QStringLiteral("https://www.vantrel.example.com"));
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + path);
}

QString Shell::SupportEmail()
{
    return qEnvironmentVariable("VANTREL_SUPPORT_EMAIL", QStringLiteral("support@vantrel.example.com"));
}
