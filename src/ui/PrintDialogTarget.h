#pragma once

#include "cheque/report/ReportOutput.h"
#include "cheque/report/ReportOutputTarget.h"

#include <QString>
#include <functional>

class QPrintPreviewDialog;
class QWidget;

// Prints a filled cheque after the printer dialog, or shows it in the preview window, from which
// the user may print it or export it to PDF.
class PrintDialogTarget : public ReportOutputTarget
{
public:
    // Asks where to save the PDF; an empty answer cancels the export.
    using SaveFileChooser = std::function<QString(QWidget *parent, const QString &suggested)>;

    PrintDialogTarget(const PdfExportSettings &pdfExport, QWidget *parent = nullptr);

    bool Output(const ReportTemplate &report, bool preview) override;

    // Replaces the file dialog of the PDF export (tests answer it without a dialog).
    void SetSaveFileChooser(SaveFileChooser chooser) { FChooseFile = std::move(chooser); }

    // Caption of the preview window's export action.
    static const QString ExportActionText;

private:
    bool Preview(const ReportTemplate &report);
    void ExportFromPreview(const ReportTemplate &report, QPrintPreviewDialog &dialog);

    const PdfExportSettings &FPdfExport;
    QWidget *FParent;
    SaveFileChooser FChooseFile;
};
