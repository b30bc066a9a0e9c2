/*
 * Shows the update check's questions, notices and failures as message boxes over whichever window
 * is active, and opens the release notes page.
 */
#include "ui/VTUpdateReporterUi.h"

#include "ui/VTMessages.h"
#include "ui/VTShell.h"

#include <QApplication>

bool TUpdateReporterUi::Ask(const QString &title, const QString &text)
{
    return VTMessages::Question(QApplication::activeWindow(), text, title);
}

void TUpdateReporterUi::Inform(const QString &text)
{
    VTMessages::Info(QApplication::activeWindow(), text);
}

void TUpdateReporterUi::CheckFailed(const QString &text)
{
    VTMessages::Error(QApplication::activeWindow(), text);
}

void TUpdateReporterUi::OpenReleaseNotes()
{
    VTShell::Open(VTShell::WebPage(QStringLiteral("/cheque-printing-software-release-notes")));
}
