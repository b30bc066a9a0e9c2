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

bool TPrinterDeviceTarget::Output(const TReport &report, bool)
{
    PrintReport(report, FPrinter);
    return true;
}

TPdfDocumentTarget::TPdfDocumentTarget(QIODevice &device, const TPdfExportSettings &settings)
    : FWriter(std::make_unique<QPdfWriter>(&device)), FSettings(settings)
{
}

// An unfinished document is abandoned: its device is the caller's to discard.
TPdfDocumentTarget::~TPdfDocumentTarget()
{
    if (FPainter.isActive())
        FPainter.end();
}

bool TPdfDocumentTarget::Output(const TReport &report, bool)
{
    if (FPages == 0) {
        PreparePdfWriter(*FWriter, report, FSettings);
        if (!FPainter.begin(FWriter.get()))
            throw TReportError(QStringLiteral("The PDF document cannot be started."));
    } else {
        SetPdfPage(*FWriter, report);
        if (!FWriter->newPage())
            throw TReportError(
                QStringLiteral("Page %1 of the PDF document cannot be started.").arg(FPages + 1));
    }
    PaintPage(report, *FWriter, FPainter);
    ++FPages;
    return true;
}

void TPdfDocumentTarget::Finish()
{
    if (FPainter.isActive() && !FPainter.end())
        throw TReportError(QStringLiteral("The PDF document could not be finished."));
}
