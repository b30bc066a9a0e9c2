#pragma once

#include "cheque/report/ReportOutputTarget.h"

#include <QString>

class QPrinter;

// Prints each report on a named printer queue without a dialog.
class PrinterTarget : public ReportOutputTarget
{
public:
    explicit PrinterTarget(const QString &printerName) : FPrinterName(printerName) {}
    bool Output(const ReportTemplate &report, bool preview) override;

private:
    QString FPrinterName;
};

// Prints each report on a printer as it was set up (queue, copies), one job per report.
class PrinterDeviceTarget : public ReportOutputTarget
{
public:
    explicit PrinterDeviceTarget(QPrinter &printer) : FPrinter(printer) {}
    bool Output(const ReportTemplate &report, bool preview) override;

private:
    QPrinter &FPrinter;
};
