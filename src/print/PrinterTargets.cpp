/*
 * Two dialog-free report targets. One looks up a queue by name and builds a high-resolution
 * printer for each report; the other reuses the caller's printer. Both ignore the preview flag.
 */
#include "print/PrinterTargets.h"

#include "print/PrinterOutput.h"

#include <QPrinter>
#include <QPrinterInfo>

bool PrinterTarget::Output(const ReportTemplate &report, bool)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(FPrinterName);
    // A queue name with no matching printer is refused before any printer object is built.
    if (info.isNull())
        throw ReportError(QStringLiteral("There is no printer named %1.").arg(FPrinterName));
    QPrinter printer(info, QPrinter::HighResolution);
    PrintReport(report, printer);
    // Any failure inside PrintReport throws, so reaching this line means the report was sent.
    return true;
}

bool PrinterDeviceTarget::Output(const ReportTemplate &report, bool)
{
    PrintReport(report, FPrinter);
    return true;
}
