/*
 * PdfFileTarget writes a whole PDF file for each report. PdfDocumentTarget keeps one painter
 * active across calls and adds each report as the next page of one document. It uses its page
 * count to tell the first call, which prepares the writer and begins painting, from later calls,
 * which set the page and start a new one.
 */
#include "cheque/report/ReportOutputTarget.h"

#include "cheque/report/ReportOutput.h"

bool PdfFileTarget::Output(const ReportTemplate &report, bool)
{
    ExportPdf(report, FFileName);
    return true;
}

PdfDocumentTarget::PdfDocumentTarget(QIODevice &device, const PdfExportSettings &settings)
    : FWriter(std::make_unique<QPdfWriter>(&device)), FSettings(settings)
{
}

// An unfinished document is abandoned: its device is the caller's to discard.
PdfDocumentTarget::~PdfDocumentTarget()
{
    if (FPainter.isActive())
        FPainter.end();
}

bool PdfDocumentTarget::Output(const ReportTemplate &report, bool)
{
    if (FPages == 0) {
        PreparePdfWriter(*FWriter, report, FSettings);
        if (!FPainter.begin(FWriter.get()))
            throw ReportError(QStringLiteral("The PDF document cannot be started."));
    } else {
        // Each later page takes its own report's size, which must be set before newPage starts
        // that page.
        SetPdfPage(*FWriter, report);
        if (!FWriter->newPage())
            throw ReportError(
                QStringLiteral("Page %1 of the PDF document cannot be started.").arg(FPages + 1));
    }
    PaintPage(report, *FWriter, FPainter);
    ++FPages;
    return true;
}

void PdfDocumentTarget::Finish()
{
    if (FPainter.isActive() && !FPainter.end())
        throw ReportError(QStringLiteral("The PDF document could not be finished."));
}
