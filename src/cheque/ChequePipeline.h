#pragma once

#include "cheque/ChequeFields.h"
#include "cheque/ChequePlacement.h"
#include "cheque/ExtraOptions.h"

#include <QStringList>
#include <cstdint>

class ReportOutputTarget;
class TVTOptions;

// The print pipeline: one cheque request filled into one layout, fitted, printed and restored,
// so that the next cheque starts from the layout as designed.
class ChequePipeline
{
public:
    // Reads the request from the fields and writes AmountWords, Report and ChequeHeight back.
    ChequePipeline(ChequeFields &fields, const TVTOptions &options);

    // Words, page, fill, fit, print on the output, restore. A layout that lacks a required
    // element throws ReportError before anything changes; so does a failing output, after the
    // layout is restored. False when the output was cancelled.
    bool PrintLayout(ReportTemplate *report, int32_t widthMm, int32_t heightMm, bool preview, bool dateOn,
                     const TExtraOptions &extra, uint8_t countryCode, ReportOutputTarget &output);

    // The elements every cheque layout must have.
    static const QStringList RequiredElements;
    // The fitting loops never go below this size, in points; what does not fit then prints as is.
    static constexpr int SmallestFontSize = 6;

private:
    // The geometry and font heights (pixels, so that every height comes back exactly) that
    // fitting changes, recorded before a fill.
    struct TSavedLayout
    {
        double PayeeTop = 0;
        double PayeeHeight = 0;
        int PayeeSize = 0;
        int AmountSize = 0;
        int Payee2Size = 0;
        int Text1Size = 0;
        int Text2Size = 0;
        int Text3Size = 0;
        double Line2Left = 0;
        double Line2Top = 0;
        double Line2Width = 0;
        double Line2Height = 0;
    };

    bool FillAndPrint(bool preview, bool dateOn, const TExtraOptions &extra, ReportOutputTarget &output);
    void SaveLayout();
    void RestoreLayout();
    void FitPayee();
    void FitFigures();
    void SplitWords();
    void SetCrossing(uint8_t crossing);
    void SetDate(bool dateOn);

    ChequeFields &FFields;
    const TVTOptions &FOptions;
    ChequePlacement FPlacement;
    TSavedLayout FSaved;
};
