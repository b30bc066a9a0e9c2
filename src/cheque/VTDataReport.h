#pragma once

#include "cheque/report/ReportModel.h"
#include "cheque/report/ReportOutput.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

class ReportOutputTarget;

// The envelope printer: lays an address out on a landscape page of the envelope's size.
class TdmReport : public QObject
{
    Q_OBJECT

public:
    // Loads the envelope template; a template that does not load throws ReportError.
    explicit TdmReport(QObject *parent = nullptr);
    ~TdmReport() override;

    // Where printed envelopes go; not owned. Must be set before a print.
    void SetOutput(ReportOutputTarget *output) { FOutput = output; }

    // Prints the address (lines separated by CR LF) centred on an envelope widthMm wide and
    // heightMm high, or shows it in the preview. An address with nothing to print or a size that is
    // not above 0 throws ReportError before anything is printed; so does a failing output.
    void PrintEnvelope(int32_t widthMm, int32_t heightMm, const QString &addressText, bool preview);

    // The template as the last print left it.
    const ReportTemplate &frxrptEnvelope() const { return *FEnvelope; }

    // The address block's designed height in report units. The block's top lies
    // (HeightMm - AddressDesignHeight) / 2 millimetres below the page's top edge, about 9.4 mm
    // above the middle line, which centres an address of three or four lines.
    static constexpr double AddressDesignHeight = 18.89765;
    static constexpr double AddressLineSpacing = 4;

    // What the preview window's export to PDF uses.
    PdfExportSettings PdfExport;

private:
    std::unique_ptr<ReportTemplate> FEnvelope;
    ReportText *FAddress = nullptr;
    ReportOutputTarget *FOutput = nullptr;
};
