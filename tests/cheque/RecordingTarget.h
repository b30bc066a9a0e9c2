#pragma once

#include "cheque/report/ReportOutputTarget.h"

// Writes each cheque to a real PDF and keeps a copy of the filled layout as it was printed.
// Told to, it answers as a user who cancels the printer dialog.
class RecordingTarget : public TPdfFileTarget
{
public:
    explicit RecordingTarget(const QString &fileName) : TPdfFileTarget(fileName) {}

    bool Output(const TReport &report, bool preview) override
    {
        ++Outputs;
        Previewed = preview;
        if (Cancel)
            return false;
        TPdfFileTarget::Output(report, preview);
        Printed = report;
        return true;
    }

    int Outputs = 0;
    bool Previewed = false; // the preview flag of the last output
    bool Cancel = false;
    TReport Printed;
};
