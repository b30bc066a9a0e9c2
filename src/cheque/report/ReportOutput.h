#pragma once

#include "cheque/report/ReportModel.h"

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QPdfWriter;

// The page as the printer receives it: the drawing area is the page's width x height; a
// landscape page is handed over as the narrow medium turned (H x W with landscape orientation),
// so a leaf fed short edge first gets the layout turned onto it. Exact-match custom sizes, so a
// cheque never snaps to a standard paper.
QPageLayout PageLayoutOf(const ReportPage &page);

// Draws the report as one page on a device whose page layout is already set.
void RenderReport(const ReportTemplate &report, QPagedPaintDevice &device);

// Draws the report on the current page of a device with an active painter (for documents of
// several pages: set the page layout and start a new page before each call but the first).
void PaintPage(const ReportTemplate &report, QPagedPaintDevice &device, QPainter &painter);

// Settings of the PDF export: document metadata, and the file name and folder offered by default.
struct PdfExportSettings
{
    QString FileName = QStringLiteral("cheque.pdf");
    QString DefaultFolder; // the user's documents folder unless set
    QString Subject = QStringLiteral("Vantrel Cheque Writer");
    QString Creator = QStringLiteral("Vantrel Cheque Writer");
    QString Producer = QStringLiteral("Vantrel Cheque Writer");

    // The file offered first, when exporting or printing to a file: the name in the folder.
    QString SuggestedFile() const;
};

// Sets up a PDF writer for the report: resolution, document metadata and the report's page.
void PreparePdfWriter(QPdfWriter &writer, const ReportTemplate &report, const PdfExportSettings &settings);
// Gives the writer the report's page; for a document of several pages, before each new page.
void SetPdfPage(QPdfWriter &writer, const ReportTemplate &report);

// Writes the report to a PDF file. Throws ReportError when the file cannot be written.
void ExportPdf(const ReportTemplate &report, const QString &fileName, const PdfExportSettings &settings = {});
