/*
 * Turns a report's page into a Qt page layout and draws the report on paged devices such as a PDF
 * writer. RenderReport opens and closes its own painter around a single page. PaintPage only draws
 * on a painter that is already active, so documents of several pages can reuse it for each page.
 * PreparePdfWriter sets the resolution and metadata, then the page through SetPdfPage, and
 * ExportPdf chains these steps to write a file of one page.
 */
#include "cheque/report/ReportOutput.h"

#include "cheque/report/ReportPainter.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>

QPageLayout PageLayoutOf(const ReportPage &page)
{
    const bool landscape = page.Orientation == PageOrientation::Landscape;
    // For landscape the extents are swapped: a 297 x 210 mm page becomes a 210 x 297 mm medium,
    // and the landscape orientation turns it back to 297 mm wide.
    const QSizeF medium = landscape ? QSizeF(page.Height, page.Width) : QSizeF(page.Width, page.Height);
    const QPageSize size(medium, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    // The minimum margins are set to zero, so the layout keeps the page's own margins as they are,
    // even when they are zero.
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(page.MarginLeft, page.MarginTop, page.MarginRight, page.MarginBottom),
                       QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
}

void RenderReport(const ReportTemplate &report, QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("The page of %1 cannot be drawn on the output.").arg(report.Name));
    PaintPage(report, device, painter);
    if (!painter.end())
        throw ReportError(QStringLiteral("The page of %1 could not be finished.").arg(report.Name));
}

void PaintPage(const ReportTemplate &report, QPagedPaintDevice &device, QPainter &painter)
{
    painter.save();
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Positions are taken from the paper's corner; the margins only say where a printer may not reach.
    const QPageLayout layout = device.pageLayout();
    const QRectF full = layout.fullRectPixels(device.logicalDpiX());
    const QRectF paint = layout.paintRectPixels(device.logicalDpiX());
    // The painter starts at the corner of the paint rectangle. Shifting it by the full corner
    // minus the paint corner moves the origin back to the paper's corner: a 10 mm left margin at
    // 96 dpi shifts it by about -37.8 px.
    painter.translate(full.topLeft() - paint.topLeft());
    // Scales report units of 1/96 inch to device pixels; at the PDF writer's 1200 dpi, one unit
    // becomes 12.5 device pixels.
    painter.scale(device.logicalDpiX() / 96.0, device.logicalDpiY() / 96.0);
    PaintReport(report, painter);
    // Restoring undoes the transform and render hints, so the caller's painter is left as it was
    // handed over.
    painter.restore();
}

QString PdfExportSettings::SuggestedFile() const
{
    return QDir(DefaultFolder).filePath(FileName);
}

void PreparePdfWriter(QPdfWriter &writer, const ReportTemplate &report, const PdfExportSettings &settings)
{
    writer.setResolution(1200);
    writer.setTitle(report.Name);
    writer.setCreator(settings.Creator);
    writer.setDocumentXmpMetadata(
        QStringLiteral(
            "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
            "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
            "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
            "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
            "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">"
            "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>"
            "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%2</rdf:li></rdf:Alt>"
            "</dc:description><xmp:CreatorTool>%3</xmp:CreatorTool><pdf:Producer>%4</pdf:Producer>"
            "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>")
            .arg(report.Name.toHtmlEscaped(), settings.Subject.toHtmlEscaped(),
                 settings.Creator.toHtmlEscaped(), settings.Producer.toHtmlEscaped())
            .toUtf8());
    // The page layout is set before any painter begins on the writer; SetPdfPage throws if the
    // writer rejects the layout.
    SetPdfPage(writer, report);
}

void SetPdfPage(QPdfWriter &writer, const ReportTemplate &report)
{
    if (!writer.setPageLayout(PageLayoutOf(report.Page)))
        throw ReportError(QStringLiteral("The page size of %1 cannot be set for the PDF.").arg(report.Name));
}

void ExportPdf(const ReportTemplate &report, const QString &fileName, const PdfExportSettings &settings)
{
    // The writer lives only for this call; the end of the painter in RenderReport completes the
    // page before the writer is destroyed.
    QPdfWriter writer(fileName);
    PreparePdfWriter(writer, report, settings);
    RenderReport(report, writer);
}
