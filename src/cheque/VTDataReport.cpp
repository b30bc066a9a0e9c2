/*
 * Loads the envelope template once, in the constructor, and keeps a pointer to its address text
 * element. Each PrintEnvelope call then rewrites that same template: it checks the size, the
 * address and the output, sizes the page, fills and measures the address, centres it across the
 * page's width and hands the template to the output. The template and the address pointer persist
 * between prints, so each print leaves the template as it last set it.
 */
#include "cheque/VTDataReport.h"

#include "cheque/TemplateResources.h"
#include "cheque/report/ReportLoader.h"
#include "cheque/report/ReportOutputTarget.h"
#include "cheque/report/TextLayout.h"

#include <QStandardPaths>

namespace {

const QString EnvelopeTemplate = QStringLiteral("frxrptEnvelope");
const QString AddressElement = QStringLiteral("mmAddress");
constexpr int CustomPaperSize = 256;

} // namespace

TdmReport::TdmReport(QObject *parent) : QObject(parent)
{
    // The templates must be registered before the ":/templates" path below is opened.
    InitTemplateResources();
    FEnvelope = LoadReportFile(QStringLiteral(":/templates/%1.json").arg(EnvelopeTemplate), EnvelopeTemplate,
                               {AddressElement});
    FAddress = FEnvelope->FindText(AddressElement);
    // The loader only checked that an element of this name exists; FindText gives null when that
    // element is not a text.
    if (!FAddress)
        throw ReportError(
            QStringLiteral("Template %1: %2 is not a text element.").arg(EnvelopeTemplate, AddressElement));
    PdfExport.FileName = QStringLiteral("envelope.pdf");
    PdfExport.DefaultFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

TdmReport::~TdmReport() = default;

void TdmReport::PrintEnvelope(int32_t widthMm, int32_t heightMm, const QString &addressText, bool preview)
{
    // A blank page is no use to anyone: bad input is refused before the template changes.
    if (widthMm <= 0 || heightMm <= 0)
        throw ReportError(QStringLiteral("An envelope of %1 x %2 mm cannot be printed: its width and height "
                                         "must be above 0 mm.")
                              .arg(widthMm)
                              .arg(heightMm));
    // An address of nothing but blanks and line breaks is refused too, because trimmed() leaves it
    // empty.
    if (addressText.trimmed().isEmpty())
        throw ReportError(QStringLiteral("The address is empty: there is nothing to print on the envelope."));
    if (!FOutput)
        throw ReportError(QStringLiteral("There is nowhere to print the envelope to."));

    // The page is always widthMm wide and heightMm high, whichever is larger.
    ReportPage &page = FEnvelope->Page;
    page.PaperSize = CustomPaperSize;
    page.Width = widthMm;
    page.Height = heightMm;
    page.Orientation = PageOrientation::Landscape;

    FEnvelope->Name = QStringLiteral("Envelope Printed by Vantrel Cheque Writer");
    FEnvelope->Author = QStringLiteral("Vantrel Cheque Writer");

    ReportText &address = *FAddress;
    address.LineSpacing = AddressLineSpacing;
    address.AutoWidth = true;
    address.Text = addressText;
    // The top depends only on the page height. For example, heightMm 110 gives (110 - 18.89765) /
    // 2 = 45.55 mm, which is then converted to report units.
    address.Top = (heightMm - AddressDesignHeight) / 2 * UnitsPerMm;
    // The block grows downward over all its lines and sits in the middle of the page's width.
    const TextBlock block = LayoutText(address);
    // The gaps are added on both sides, so the box wraps the laid-out text with GapY above and
    // below and GapX left and right.
    address.Height = block.Height() + 2 * address.GapY;
    address.Width = block.Width() + 2 * address.GapX;
    // This centres the box across the page. For example, a 220 mm page and a box 100 mm wide put
    // its left edge 60 mm in, expressed in report units.
    address.Left = (widthMm * UnitsPerMm - address.Width) / 2;

    FOutput->Output(*FEnvelope, preview);
}
