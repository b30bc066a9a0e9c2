#pragma once

#include "cheque/report/ReportOutputTarget.h"

// Writes each cheque to a real PDF and keeps a copy of the filled layout as it was printed.
// Told to, it answers as a user who cancels the printer dialog.
class RecordingTarget : public PdfFileTarget
{
public:
    explicit RecordingTarget(const QString &fileName) : PdfFileTarget(fileName) {}

    bool Output(const ReportTemplate &report, bool preview) override
    {
        ++Outputs;
        Previewed = preview;
        if (Cancel)
            return false;
        PdfFileTarget::Output(report, preview);
        Printed = report;
        return true;
    }

    int Outputs = 0;
    bool Previewed = false; // the preview flag of the last output
    bool Cancel = false;
    ReportTemplate Printed;
};
