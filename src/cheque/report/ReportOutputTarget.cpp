#include "cheque/report/ReportOutputTarget.h"

#include "cheque/report/ReportOutput.h"

bool TPdfFileTarget::Output(const TReport &report, bool)
{
    ExportPdf(report, FFileName);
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
