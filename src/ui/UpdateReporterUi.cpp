/*
 * Shows the update check's questions, notices and failures in message boxes over whichever window
 * is active, and opens the release notes page through Shell.
 */
#include "ui/UpdateReporterUi.h"

#include "ui/MessageBoxes.h"
#include "ui/Shell.h"

#include <QApplication>

bool UpdateReporterUi::Ask(const QString &title, const QString &text)
{
    return MessageBoxes::Question(QApplication::activeWindow(), text, title);
}

void UpdateReporterUi::Inform(const QString &text)
{
    MessageBoxes::Info(QApplication::activeWindow(), text);
}

void UpdateReporterUi::CheckFailed(const QString &text)
{
    MessageBoxes::Error(QApplication::activeWindow(), text);
}

void UpdateReporterUi::OpenReleaseNotes()
{
    // No parent is passed, so a message that nothing opens the page has no owner window.
    Shell::Open(Shell::WebPage(QStringLiteral("/cheque-printing-software-release-notes")));
}
