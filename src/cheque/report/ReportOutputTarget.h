#pragma once

#include "cheque/report/ReportModel.h"
#include "cheque/report/ReportOutput.h"

#include <QPainter>
#include <QPdfWriter>
#include <memory>

class QIODevice;

// Where a filled cheque goes: a PDF file, a printer (print/PrinterTargets.h), or (in the desktop
// program) the printer dialog and the preview window.
class ReportOutputTarget
{
public:
    virtual ~ReportOutputTarget() = default;
    // Prints, or with preview shows, the filled report. False when the user cancelled; a failure
    // throws ReportError.
    virtual bool Output(const ReportTemplate &report, bool preview) = 0;
};

// Writes each report to one PDF file (the preview flag makes no difference).
class PdfFileTarget : public ReportOutputTarget
{
public:
    explicit PdfFileTarget(const QString &fileName) : FFileName(fileName) {}
    bool Output(const ReportTemplate &report, bool preview) override;

private:
    QString FFileName;
};

// Writes each report as the next page of one PDF document on a device, each page the size of
// its report. The device must be open for writing; Finish completes the document.
class PdfDocumentTarget : public ReportOutputTarget
{
public:
    explicit PdfDocumentTarget(QIODevice &device, const PdfExportSettings &settings = {});
    ~PdfDocumentTarget() override;
    bool Output(const ReportTemplate &report, bool preview) override;
    // Ends the document; throws ReportError when it could not be finished.
    void Finish();

private:
    std::unique_ptr<QPdfWriter> FWriter;
    QPainter FPainter;
    PdfExportSettings FSettings;
    int FPages = 0;
};
