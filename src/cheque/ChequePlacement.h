#pragma once

#include "cheque/ChequeFields.h"
#include "cheque/report/ReportModel.h"

#include <cstdint>

class TVTOptions;

// Page set-up and placement of a cheque layout for the user's printer: the page size and feed,
// the printer offsets, the placement on an A4 sheet and the font face. Works on the template in
// Report of the fields; reads the options afresh on every call.
class ChequePlacement
{
public:
    ChequePlacement(const TVTOptions &options, const ChequeFields &fields);

    // Sizes and orients the template's page for a leaf widthMm x heightMm.
    void SetUpPage(ReportTemplate &report, int32_t widthMm, int32_t heightMm);
    // The vertical shift of the A4 placement in report units, for a leaf ChequeHeight high.
    double PlacementShift() const;
    // Moves the elements to their printing positions, and back to their design positions.
    void ShiftLayout();
    void UnshiftLayout();
    // The user's font face on every text element; sizes and styles stay.
    void ApplyFontFace();

private:
    bool IsShifted(const ReportElement &element) const;
    void MoveElements(double sign);

    const TVTOptions &FOptions;
    const ChequeFields &FFields;
};
