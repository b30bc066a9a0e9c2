/*
 * Copies a ChequeRequest into the request fields and an extra-options value, points the module at
 * the caller's output for one PrintCheque call, and sends PrintLayout through the pipeline to
 * whatever output is currently set.
 */
#include "cheque/VTDataReportBase.h"

#include <QStandardPaths>

TdmReportBase::TdmReportBase(TVTOptions &options, QObject *parent)
    : QObject(parent), FPipeline(*this, options)
{
    PdfExport.DefaultFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool TdmReportBase::PrintRequest(const ChequeRequest &request, ReportOutputTarget &output, bool preview)
{
    // The date is checked before any setter runs, so a refused request leaves the fields
    // untouched.
    if (request.DateOn && !request.Date.isValid())
        throw ReportError(QStringLiteral("The cheque cannot be printed: its date is not a valid date."));
    SetChequeDate(DateTimeFromDate(request.Date));
    SetPayee(request.Payee);
    Amount = request.Amount;
    TExtraOptions extra;
    extra.WordingMode = uint8_t(request.Wording);
    extra.Wording = request.TypedWording;
    extra.LeftToRight = request.LeftToRight;
    extra.AlternateLayout = request.AlternateLayout ? 1 : 0;

    // The guard's destructor restores the previous output on a normal return and on a thrown error
    // alike.
    struct RestoreOutput
    {
        TdmReportBase &report;
        ReportOutputTarget *previous;
        ~RestoreOutput() { report.SetOutput(previous); }
    } restore{*this, FOutput};
    SetOutput(&output);
    return PrintCheque(request.BankID, preview, request.DateOn, request.Crossing, extra);
}

// Without an override, no bank has an alternate layout.
bool TdmReportBase::HasAlternateLayout(int32_t) const
{
    return false;
}

bool TdmReportBase::PrintLayout(ReportTemplate *report, int32_t widthMm, int32_t heightMm, bool preview,
                                bool dateOn, TExtraOptions extra, uint8_t countryCode)
{
    if (!FOutput)
        throw ReportError(QStringLiteral("There is nowhere to print the cheque to."));
    return FPipeline.PrintLayout(report, widthMm, heightMm, preview, dateOn, extra, countryCode, *FOutput);
}
