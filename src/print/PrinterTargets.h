#pragma once

#include "cheque/report/ReportOutputTarget.h"

#include <QString>

class QPrinter;

// Prints each report on a named printer queue without a dialog.
class TPrinterTarget : public TReportOutputTarget
{
public:
    explicit TPrinterTarget(const QString &printerName) : FPrinterName(printerName) {}
    bool Output(const TReport &report, bool preview) override;

private:
    QString FPrinterName;
};

// Prints each report on a printer as it was set up (queue, copies), one job per report.
class TPrinterDeviceTarget : public TReportOutputTarget
{
public:
    explicit TPrinterDeviceTarget(QPrinter &printer) : FPrinter(printer) {}
    bool Output(const TReport &report, bool preview) override;

private:
    QPrinter &FPrinter;
};
