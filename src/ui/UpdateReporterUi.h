#pragma once

#include "update/VTLibCheckUpdate.h"

// The update check's reports as message boxes over the active window, and the release notes in
// the web browser.
class UpdateReporterUi : public UpdateReporter
{
public:
    bool Ask(const QString &title, const QString &text) override;
    void Inform(const QString &text) override;
    void CheckFailed(const QString &text) override;
    void OpenReleaseNotes() override;
};
