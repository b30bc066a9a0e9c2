#pragma once

#include "cheque/report/ReportModel.h"

// Where a filled cheque goes: a PDF file, a printer, or (in the desktop program) the printer
// dialog and the preview window.
class TReportOutputTarget
{
public:
    virtual ~TReportOutputTarget() = default;
    // Prints, or with preview shows, the filled report. False when the user cancelled; a failure
    // throws TReportError.
    virtual bool Output(const TReport &report, bool preview) = 0;
};

// Writes each report to one PDF file (the preview flag makes no difference).
class TPdfFileTarget : public TReportOutputTarget
{
public:
    explicit TPdfFileTarget(const QString &fileName) : FFileName(fileName) {}
    bool Output(const TReport &report, bool preview) override;

private:
    QString FFileName;
};

// Prints each report on a named printer queue without a dialog.
class TPrinterTarget : public TReportOutputTarget
{
public:
    explicit TPrinterTarget(const QString &printerName) : FPrinterName(printerName) {}
    bool Output(const TReport &report, bool preview) override;

private:
    QString FPrinterName;
};
