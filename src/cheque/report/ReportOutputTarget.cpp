#include "cheque/report/ReportOutputTarget.h"

#include "cheque/report/ReportOutput.h"

#include <QPrinter>
#include <QPrinterInfo>

bool TPdfFileTarget::Output(const TReport &report, bool)
{
    ExportPdf(report, FFileName);
    return true;
}

bool TPrinterTarget::Output(const TReport &report, bool)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(FPrinterName);
    if (info.isNull())
        throw TReportError(QStringLiteral("There is no printer named %1.").arg(FPrinterName));
    QPrinter printer(info, QPrinter::HighResolution);
    PrintReport(report, printer);
    return true;
}
