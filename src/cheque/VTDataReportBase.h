#pragma once

#include "cheque/BankCatalogue.h"
#include "cheque/ChequeFields.h"
#include "cheque/ChequePipeline.h"
#include "cheque/ChequeRequest.h"
#include "cheque/ExtraOptions.h"
#include "cheque/report/ReportModel.h"
#include "cheque/report/ReportOutput.h"

#include <QObject>
#include <QStringList>
#include <cstdint>

class TVTOptions;
class ReportOutputTarget;

// The cheque module of a country, which knows no country itself: it takes a cheque request into
// its request fields and prints it through the pipeline on the bank's layout.
class TdmReportBase : public QObject, public ChequeFields
{
    Q_OBJECT

public:
    explicit TdmReportBase(TVTOptions &options, QObject *parent = nullptr);

    // Prints one cheque on the output, or with preview shows it there: hands the request over as
    // the cheque window does (date, payee, amount, the extra options) and prints it with
    // PrintCheque. Where the module printed before, it prints again afterwards. A failure throws
    // an Error; so does a request whose date is to be printed but is not a date, before anything
    // is handed over. True when the cheque went to the output, false when the user cancelled.
    bool PrintRequest(const ChequeRequest &request, ReportOutputTarget &output, bool preview = false);

    virtual bool HasAlternateLayout(int32_t bankId) const;
    // Prints one cheque from the request state on the bank's layout; an identifier outside the
    // catalogue prints nothing. The crossing argument replaces the record's own. True when the
    // cheque went to the output, false when nothing did (the user cancelled, or no such bank).
    virtual bool PrintCheque(int32_t bankId, bool preview, bool dateOn, int crossing,
                             TExtraOptions extra) = 0;

    // Where PrintCheque prints; not owned. Must be set before a print.
    void SetOutput(ReportOutputTarget *output) { FOutput = output; }
    ReportOutputTarget *Output() const { return FOutput; }

    // The print pipeline on the output set: words, page, fill, fit, print, restore. False when
    // the output was cancelled.
    bool PrintLayout(ReportTemplate *report, int32_t widthMm, int32_t heightMm, bool preview, bool dateOn,
                     TExtraOptions extra, uint8_t countryCode);

    // Appends every bank name in catalogue order, then "More...". Does not clear the list.
    void FillBankList(QStringList &list) const { FBanks.FillBankList(list); }
    // The identifier of the bank with exactly this name (case counts); 0 when there is none.
    int32_t FindBankID(const QString &name) const { return FBanks.FindBankID(name); }

    // The catalogue in name order.
    const BankCatalogue &cdsBank() const { return FBanks; }

    // What the preview window's export to PDF uses.
    PdfExportSettings PdfExport;

protected:
    BankCatalogue FBanks;

private:
    ChequePipeline FPipeline;
    ReportOutputTarget *FOutput = nullptr;
};
