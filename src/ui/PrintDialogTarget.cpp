#include "ui/PrintDialogTarget.h"

#include "print/PrinterOutput.h"
#include "ui/VTMessages.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

const QString TPrintDialogTarget::ExportActionText = QStringLiteral("Export to PDF...");

TPrintDialogTarget::TPrintDialogTarget(const TPdfExportSettings &pdfExport, QWidget *parent)
    : FPdfExport(pdfExport), FParent(parent)
{
    FChooseFile = [](QWidget *owner, const QString &suggested) {
        return QFileDialog::getSaveFileName(owner, ExportActionText, suggested, QStringLiteral("PDF (*.pdf)"));
    };
}

bool TPrintDialogTarget::Output(const TReport &report, bool preview)
{
    if (preview)
        return Preview(report);
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(report, printer);
    QPrintDialog dialog(&printer, FParent);
    dialog.setWindowTitle(report.Name);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog may have put another printer with its own paper in place: set the cheque again.
    PrintReport(report, printer);
    return true;
}

bool TPrintDialogTarget::Preview(const TReport &report)
{
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(report, printer);
    QPrintPreviewDialog dialog(&printer, FParent);
    dialog.setWindowTitle(report.Name);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&report](QPrinter *target) { PrintReport(report, *target); });
    if (QToolBar *toolBar = dialog.findChild<QToolBar *>()) {
        QAction *exportAction = toolBar->addAction(ExportActionText);
        QObject::connect(exportAction, &QAction::triggered, &dialog,
                         [this, &report, &dialog]() { ExportFromPreview(report, dialog); });
    }
    return dialog.exec() == QDialog::Accepted;
}

void TPrintDialogTarget::ExportFromPreview(const TReport &report, QPrintPreviewDialog &dialog)
{
    const QString suggested = QDir(FPdfExport.DefaultFolder).filePath(FPdfExport.FileName);
    const QString fileName = FChooseFile(&dialog, suggested);
    if (fileName.isEmpty())
        return;
    try {
        ExportPdf(report, fileName, FPdfExport);
    } catch (const TReportError &e) {
        VTMessages::Error(&dialog, e.Message());
    }
}
