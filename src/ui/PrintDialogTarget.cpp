/*
 * Sends a report either through Qt's print dialog or into its print preview, each using a
 * high-resolution printer that PreparePrinter sets up for the report. In the preview,
 * paintRequested draws the report with PrintReport. An extra toolbar action exports the report to
 * PDF through FChooseFile and ExportPdf, and a ReportError is shown in a message box over the
 * preview.
 */
#include "ui/PrintDialogTarget.h"

#include "print/PrinterOutput.h"
#include "ui/MessageBoxes.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

namespace {

// "Print to File" offers the file the preview's export offers, not one in the working folder.
void SuggestPrintFile(QPrintDialog &dialog, const QString &fileName)
{
    // Qt's own printer dialog names its file box so.
    if (auto *box = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
        box->setText(QDir::toNativeSeparators(fileName));
}

} // namespace

const QString PrintDialogTarget::ExportActionText = QStringLiteral("Export to PDF...");

PrintDialogTarget::PrintDialogTarget(const PdfExportSettings &pdfExport, QWidget *parent)
    : FPdfExport(pdfExport), FParent(parent)
{
    // Qt's save dialog returns an empty string on cancel, which ExportFromPreview takes as no
    // export.
    FChooseFile = [](QWidget *owner, const QString &suggested) {
        return QFileDialog::getSaveFileName(owner, ExportActionText, suggested,
                                            QStringLiteral("PDF (*.pdf)"));
    };
}

bool PrintDialogTarget::Output(const ReportTemplate &report, bool preview)
{
    if (preview)
        return Preview(report);
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(report, printer);
    QPrintDialog dialog(&printer, FParent);
    dialog.setWindowTitle(report.Name);
    SuggestPrintFile(dialog, FPdfExport.SuggestedFile());
    // A cancelled dialog returns false before anything is printed.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog may have put another printer with its own paper in place: set the cheque again.
    PrintReport(report, printer);
    return true;
}

bool PrintDialogTarget::Preview(const ReportTemplate &report)
{
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(report, printer);
    QPrintPreviewDialog dialog(&printer, FParent);
    dialog.setWindowTitle(report.Name);
    // The report is captured by reference. This holds because exec below blocks until the preview
    // closes, and the report outlives the dialog.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&report](QPrinter *target) { PrintReport(report, *target); });
    // The export action is added only when the preview has a toolbar. Without one the preview
    // still works but offers no PDF export.
    if (QToolBar *toolBar = dialog.findChild<QToolBar *>()) {
        QAction *exportAction = toolBar->addAction(ExportActionText);
        QObject::connect(exportAction, &QAction::triggered, &dialog,
                         [this, &report, &dialog]() { ExportFromPreview(report, dialog); });
    }
    return dialog.exec() == QDialog::Accepted;
}

void PrintDialogTarget::ExportFromPreview(const ReportTemplate &report, QPrintPreviewDialog &dialog)
{
    // Both the file dialog and the suggested name come from the PDF settings this target was
    // given.
    const QString fileName = FChooseFile(&dialog, FPdfExport.SuggestedFile());
    if (fileName.isEmpty())
        return;
    try {
        ExportPdf(report, fileName, FPdfExport);
    } catch (const ReportError &e) {
        MessageBoxes::Error(&dialog, e.Message());
    }
}
