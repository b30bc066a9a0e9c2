#include "cheque/ChequePlacement.h"

#include "options/VTOptions.h"

namespace {

constexpr int CustomPaperSize = 256;
constexpr double A4LongMm = 297;
constexpr double A4ShortMm = 210;

} // namespace

ChequePlacement::ChequePlacement(const TVTOptions &options, const ChequeFields &fields)
    : FOptions(options), FFields(fields)
{
}

void ChequePlacement::SetUpPage(ReportTemplate &report, int32_t widthMm, int32_t heightMm)
{
    ReportPage &page = report.Page;
    page.PaperSize = CustomPaperSize;
    if (FOptions.PrintableLocation() == 1) {
        page.Orientation = PageOrientation::Landscape;
        page.Width = A4LongMm;
        page.Height = A4ShortMm;
        return;
    }
    // The drawing area is always the leaf, W' wide and H high; the orientation only tells the
    // printer which edge of the leaf goes in first.
    page.Orientation = FOptions.PortraitFeed() ? PageOrientation::Landscape : PageOrientation::Portrait;
    page.Width = widthMm + FOptions.EffectiveWidthExt();
    page.Height = heightMm;
}

double ChequePlacement::PlacementShift() const
{
    if (FOptions.PrintableLocation() != 1)
        return 0;
    const int spare = int(A4ShortMm) - FFields.ChequeHeight; // whole millimetres before the halving
    return FOptions.EdgeGuide() == 1 ? spare * UnitsPerMm : spare / 2.0 * UnitsPerMm;
}

bool ChequePlacement::IsShifted(const ReportElement &element) const
{
    if (element.Kind() == ElementKind::Picture)
        return false;
    // On the leaf itself the crossing stays where the layout put it unless the user asks otherwise.
    const bool crossing = element.Kind() == ElementKind::Line || element.Name == QLatin1String("mmPayeeOnly");
    return !(crossing && FOptions.PrintableLocation() == 0 && !FOptions.ShiftACPayee());
}

void ChequePlacement::MoveElements(double sign)
{
    if (FOptions.PrintableLocation() == 0 && FOptions.EffectiveOffsetX() == 0 &&
        FOptions.EffectiveOffsetY() == 0)
        return;
    const double dx = FOptions.EffectiveOffsetX();
    const double dy = FOptions.EffectiveOffsetY() + PlacementShift();
    for (const auto &element : FFields.Report->Elements) {
        if (element->Kind() == ElementKind::Picture && sign > 0)
            element->Visible = false;
        if (!IsShifted(*element))
            continue;
        element->Left += sign * dx;
        element->Top += sign * dy;
    }
}

void ChequePlacement::ShiftLayout()
{
    MoveElements(+1);
}

void ChequePlacement::UnshiftLayout()
{
    MoveElements(-1);
}

void ChequePlacement::ApplyFontFace()
{
    for (const auto &element : FFields.Report->Elements)
        if (element->Kind() == ElementKind::Text)
            static_cast<ReportText &>(*element).Font.Name = FOptions.FontName();
}
