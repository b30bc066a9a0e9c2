#include "print/PrinterTargets.h"

#include "print/PrinterOutput.h"

#include <QPrinter>
#include <QPrinterInfo>

bool TPrinterTarget::Output(const TReport &report, bool)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(FPrinterName);
    if (info.isNull())
        throw TReportError(QStringLiteral("There is no printer named %1.").arg(FPrinterName));
    QPrinter printer(info, QPrinter::HighResolution);
    PrintReport(report, printer);
    return true;
}

bool TPrinterDeviceTarget::Output(const TReport &report, bool)
{
    PrintReport(report, FPrinter);
    return true;
}
