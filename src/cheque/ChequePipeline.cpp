/*
 * Fills a cheque layout's text and line elements from ChequeFields and the options, then sends the
 * layout to an output target. PrintLayout first refuses a layout that lacks a required element or
 * has one of the wrong kind, then works out the amount in words and the page placement.
 * FillAndPrint saves the element sizes and positions in FSaved, shifts the layout, and sets the
 * date, crossing, figures, payee and words. It fits each of these by shrinking the font or
 * splitting the text across lines, prints, and then unshifts and restores the saved values even
 * when an exception is thrown.
 */
#include "cheque/ChequePipeline.h"

#include "amount/AmountFigures.h"
#include "amount/AmountInWords.h"
#include "cheque/report/ReportLoader.h"
#include "cheque/report/ReportOutputTarget.h"
#include "cheque/report/TextLayout.h"
#include "options/VTOptions.h"

namespace {

// PrintLayout passes wording code 1 for this country code when it asks for the amount in words;
// every other code is passed through unchanged.
constexpr uint8_t IndiaCountryCode = 41;
constexpr WordingCode IndiaWordingCode = 1;
// How far the second crossing line moves to make room for "NOT NEGOTIABLE".
constexpr double CrossingFactor = 0.574;
// This value and the next one are used only for crossing 1, together with CrossingFactor, to
// narrow the second crossing line and make it taller.
constexpr double CrossingNarrowing = 20;
constexpr double CrossingHeightIncrease = 560.0 / 39.0;

const QString PayeeOnlyText = QStringLiteral("A/C PAYEE ONLY");
const QString NotNegotiableText = QStringLiteral("NOT NEGOTIABLE\r\nA/C PAYEE ONLY");

// The result is dereferenced without a check, so this is used only for names in RequiredElements.
ReportText &Text(const ReportTemplate &report, const char *name)
{
    // The required elements were checked before anything changed.
    return *report.FindText(QLatin1String(name));
}

ReportText *OptionalText(const ReportTemplate &report, const char *name)
{
    return report.FindText(QLatin1String(name));
}

void SetTextIfPresent(const ReportTemplate &report, const char *name, const QString &text)
{
    if (ReportText *element = OptionalText(report, name))
        element->Text = text;
}

QString Digit(int16_t value)
{
    return QString::number(value);
}

// Shrinks by one point if it can; false at the smallest size.
bool Shrink(ReportText &element)
{
    // Returns false at SmallestFontSize, which is the floor every fitting loop here stops at.
    if (element.FontSize() <= ChequePipeline::SmallestFontSize)
        return false;
    element.SetFontSize(element.FontSize() - 1);
    return true;
}

// Shrinks one point at a time until the text fits one line, or down to the smallest size.
void ShrinkToOneLine(ReportText &element)
{
    // Each pass rewraps at the new size. The loop ends when the text is on fewer than two lines or
    // can shrink no further.
    while (WrapText(element).size() >= 2 && Shrink(element)) {
    }
}

} // namespace

// In PrintLayout, names starting with "ln" must be lines and all others must be texts.
const QStringList ChequePipeline::RequiredElements = {
    QStringLiteral("mmPayee"),       QStringLiteral("mmAmount"), QStringLiteral("mmAmountText1"),
    QStringLiteral("mmAmountText2"), QStringLiteral("mmD1"),     QStringLiteral("mmD2"),
    QStringLiteral("mmM1"),          QStringLiteral("mmM2"),     QStringLiteral("mmY1"),
    QStringLiteral("mmY2"),          QStringLiteral("lnPayee1"), QStringLiteral("lnPayee2"),
};

ChequePipeline::ChequePipeline(ChequeFields &fields, const TVTOptions &options)
    : FFields(fields), FOptions(options), FPlacement(options, fields)
{
}

bool ChequePipeline::PrintLayout(ReportTemplate *report, int32_t widthMm, int32_t heightMm, bool preview,
                                 bool dateOn, const TExtraOptions &extra, uint8_t countryCode,
                                 ReportOutputTarget &output)
{
    // A layout that lacks a required element is refused before anything is changed or printed.
    RequireElements(*report, RequiredElements);
    // FindObject is dereferenced without a check, which relies on RequireElements having refused a
    // layout missing any of these names.
    for (const QString &name : RequiredElements) {
        const ReportElement *element = report->FindObject(name);
        const ElementKind kind = name.startsWith(QLatin1String("ln")) ? ElementKind::Line : ElementKind::Text;
        if (element->Kind() != kind)
            throw ReportError(
                QStringLiteral("Template %1: element %2 is of the wrong kind.").arg(report->Name, name));
    }

    // A nonzero WordingMode prints the typed wording as given; otherwise the words are generated
    // from the amount.
    if (extra.WordingMode != 0)
        FFields.AmountWords = extra.Wording;
    else
        FFields.AmountWords = AmountInWords(countryCode == IndiaCountryCode ? IndiaWordingCode : countryCode,
                                            FFields.Amount, FOptions);
    FFields.Report = report;
    FFields.ChequeHeight = heightMm;
    // FFields.Report must be set before FillAndPrint, which reads the template only through it.
    FPlacement.SetUpPage(*report, widthMm, heightMm);
    return FillAndPrint(preview, dateOn, extra, output);
}

bool ChequePipeline::FillAndPrint(bool preview, bool dateOn, const TExtraOptions &extra,
                                  ReportOutputTarget &output)
{
    ReportTemplate &report = *FFields.Report;
    // The margins, name and author are overwritten here and are not among the values RestoreLayout
    // puts back.
    report.Page.MarginTop = report.Page.MarginRight = report.Page.MarginBottom = report.Page.MarginLeft = 0;
    report.Name = QStringLiteral("Cheque Printed by Vantrel Cheque Writer");
    report.Author = QStringLiteral("Vantrel Cheque Writer");
    const uint8_t crossing = extra.CrossingOption;

    // The design values are saved before the layout is shifted. Both exits undo the steps in
    // reverse order: unshift first, then restore.
    SaveLayout();
    FPlacement.ShiftLayout();
    bool printed = false;
    // From here on the layout is moved: whatever happens, the next cheque starts from the design.
    try {
        FPlacement.ApplyFontFace();
        if (ReportElement *bank = report.FindObject(QStringLiteral("mmBank")))
            bank->Visible = false;

        // Direction and alignment are set on every words line the layout has, so they all agree.
        for (const char *name : {"mmAmountText1", "mmAmountText2", "mmAmountText3"}) {
            if (ReportText *words = OptionalText(report, name)) {
                words->RightToLeft = !extra.LeftToRight;
                words->HAlign = extra.LeftToRight ? HorizontalAlignment::Left : HorizontalAlignment::Right;
            }
        }
        // The continuation lines are cleared so a previous cheque's text cannot print. FitPayee
        // and SplitWords refill them only when the text needs them.
        for (const char *name : {"mmAmountText2", "mmAmountText3", "mmPayee2"})
            SetTextIfPresent(report, name, QString());
        for (const char *name : {"mmS1", "mmS2"})
            if (ReportElement *separator = report.FindObject(QLatin1String(name)))
                separator->Visible = dateOn;
        SetDate(dateOn);
        SetCrossing(crossing);

        QString figures;
        const Money amount = FFields.Amount;
        // With an amount of 0, both the figures and the words print empty, even when extra.Wording
        // supplied the words.
        if (amount > 0)
            figures = FOptions.AmountPrefix() +
                      FormatAmount(AmountFigureFormat(FOptions.NoTrailingZeros(), amount), amount) +
                      FOptions.AmountSuffix();
        else
            FFields.AmountWords.clear();
        Text(report, "mmAmount").Text = figures;
        FitFigures();
        Text(report, "mmAmountText1").Text = FFields.AmountWords;

        const QString &payee = FFields.Payee;
        // A blank payee prints nothing at all, not even the prefix or suffix.
        Text(report, "mmPayee").Text =
            payee.trimmed().isEmpty() ? QString() : FOptions.PayeePrefix() + payee + FOptions.PayeeSuffix();
        FitPayee();

        ReportText &words1 = Text(report, "mmAmountText1");
        words1.LineSpacing = 2;
        words1.WordWrap = true;
        Text(report, "mmAmountText2").WordWrap = true;
        SplitWords();

        printed = output.Output(report, preview);
    } catch (...) {
        FPlacement.UnshiftLayout();
        RestoreLayout();
        throw;
    }
    FPlacement.UnshiftLayout();
    RestoreLayout();
    return printed;
}

void ChequePipeline::SetDate(bool dateOn)
{
    const ReportTemplate &report = *FFields.Report;
    // These are the eight digit boxes. mmY3 and mmY4 are optional and are skipped when absent.
    const struct
    {
        const char *name;
        int16_t digit;
    } boxes[] = {
        {"mmD1", FFields.DayTens},       {"mmD2", FFields.DayUnits},     {"mmM1", FFields.MonthTens},
        {"mmM2", FFields.MonthUnits},    {"mmY1", FFields.YearTens},     {"mmY2", FFields.YearUnits},
        {"mmY3", FFields.YearThousands}, {"mmY4", FFields.YearHundreds},
    };
    for (const auto &box : boxes)
        SetTextIfPresent(report, box.name, dateOn ? Digit(box.digit) : QString());
    // When the date is on, mmMMM is left as the layout has it.
    if (!dateOn)
        SetTextIfPresent(report, "mmMMM", QString());
}

void ChequePipeline::SetCrossing(uint8_t crossing)
{
    const ReportTemplate &report = *FFields.Report;
    ReportLine &line1 = *report.FindLine(QStringLiteral("lnPayee1"));
    ReportLine &line2 = *report.FindLine(QStringLiteral("lnPayee2"));
    // A tagged first line switches the whole crossing group off.
    const bool enabled = line1.Tag == 0;
    // Crossing 4 hides both lines; 0 to 3 show them.
    line1.Visible = crossing < 4 && enabled;
    line2.Visible = crossing < 4 && enabled;
    if (crossing == 1) {
        // For a text height of 10 and an excess of 1, k = 16 × 0.574 = 9.184, and the second line
        // moves right and down by that much.
        const double k = (FOptions.FontTextHeight() + 6 * FOptions.FontHeightExcess()) * CrossingFactor;
        line2.Left += k;
        line2.Top += k;
        line2.Width -= CrossingNarrowing;
        line2.Height += CrossingHeightIncrease;
    }
    if (ReportText *payeeOnly = OptionalText(report, "mmPayeeOnly")) {
        payeeOnly->Visible = AcPayeeCrossing(crossing) && enabled;
        // Crossing 1 prints two lines, with NOT NEGOTIABLE above A/C PAYEE ONLY; every other
        // crossing that shows the text prints only A/C PAYEE ONLY.
        payeeOnly->Text = crossing == 1 ? NotNegotiableText : PayeeOnlyText;
    }
    if (ReportElement *noBearer = report.FindObject(QStringLiteral("mmNoBearer")))
        noBearer->Visible = crossing < 2;
}

void ChequePipeline::SaveLayout()
{
    const ReportTemplate &report = *FFields.Report;
    const ReportText &payee = Text(report, "mmPayee");
    FSaved.PayeeTop = payee.Top;
    FSaved.PayeeHeight = payee.Height;
    FSaved.PayeeSize = payee.Font.Height;
    FSaved.AmountSize = Text(report, "mmAmount").Font.Height;
    auto sizeOf = [&](const char *name) {
        const ReportText *element = OptionalText(report, name);
        return element ? element->Font.Height : 0;
    };
    // An absent element saves 0, but restoreSize skips absent elements, so that 0 is never written
    // back.
    FSaved.Payee2Size = sizeOf("mmPayee2");
    FSaved.Text1Size = sizeOf("mmAmountText1");
    FSaved.Text2Size = sizeOf("mmAmountText2");
    FSaved.Text3Size = sizeOf("mmAmountText3");
    // The second line is saved because SetCrossing moves and resizes it for crossing 1.
    const ReportLine &line2 = *report.FindLine(QStringLiteral("lnPayee2"));
    FSaved.Line2Left = line2.Left;
    FSaved.Line2Top = line2.Top;
    FSaved.Line2Width = line2.Width;
    FSaved.Line2Height = line2.Height;
}

void ChequePipeline::RestoreLayout()
{
    const ReportTemplate &report = *FFields.Report;
    ReportText &payee = Text(report, "mmPayee");
    payee.Top = FSaved.PayeeTop;
    payee.Height = FSaved.PayeeHeight;
    payee.Font.Height = FSaved.PayeeSize;
    Text(report, "mmAmount").Font.Height = FSaved.AmountSize;
    auto restoreSize = [&](const char *name, int size) {
        if (ReportText *element = OptionalText(report, name))
            element->Font.Height = size;
    };
    restoreSize("mmPayee2", FSaved.Payee2Size);
    restoreSize("mmAmountText1", FSaved.Text1Size);
    restoreSize("mmAmountText2", FSaved.Text2Size);
    restoreSize("mmAmountText3", FSaved.Text3Size);
    ReportLine &line2 = *report.FindLine(QStringLiteral("lnPayee2"));
    line2.Left = FSaved.Line2Left;
    line2.Top = FSaved.Line2Top;
    line2.Width = FSaved.Line2Width;
    line2.Height = FSaved.Line2Height;
}

void ChequePipeline::FitPayee()
{
    const ReportTemplate &report = *FFields.Report;
    ReportText &payee = Text(report, "mmPayee");
    QStringList lines = WrapText(payee);
    // The payee shrinks while it takes three or more lines. At the smallest size it can still be
    // on three or more lines.
    while (lines.size() >= 3 && Shrink(payee))
        lines = WrapText(payee);
    // One line needs nothing more. Three or more lines at the smallest size are left as they are.
    if (lines.size() != 2)
        return;

    // The second line moves to mmPayee2 at the same font size as the first.
    if (ReportText *payee2 = OptionalText(report, "mmPayee2")) {
        payee2->Font.Height = payee.Font.Height;
        payee.Text = lines.at(0);
        payee2->Text = lines.at(1);
    } else if (FOptions.ShrinkLongPayee()) {
        ShrinkToOneLine(payee);
    } else {
        // Two lines: the element grows upward, its bottom edge stays where the layout put it.
        const double height = NeededHeight(payee);
        payee.Height = height;
        // With a design height of 10 and a needed height of 18, Top moves up by 8.
        payee.Top -= height - FSaved.PayeeHeight;
    }
}

void ChequePipeline::FitFigures()
{
    // The figures print whole on one line: a line break would put the closing characters, which
    // stop anyone adding digits, below the box where they are cut off. Wrapping on, a text too
    // wide for the box shows as a second line.
    ReportText &figures = Text(*FFields.Report, "mmAmount");
    // Wrapping must be on for WrapText to report the overflow as a second line, which
    // ShrinkToOneLine uses as its signal to shrink.
    figures.WordWrap = true;
    ShrinkToOneLine(figures);
}

void ChequePipeline::SplitWords()
{
    const ReportTemplate &report = *FFields.Report;
    ReportText &words1 = Text(report, "mmAmountText1");
    ReportText &words2 = Text(report, "mmAmountText2");
    ReportText *words3 = OptionalText(report, "mmAmountText3");

    QStringList lines = WrapText(words1);
    // The first line keeps only its first wrapped line; the rest flows into the lines below.
    if (!lines.isEmpty())
        words1.Text = lines.first();
    // Returns false at the smallest size, which ends the split and leaves any overflow in the last
    // line.
    auto restart = [&]() {
        // All words lines shrink together and the split starts again from the full words.
        if (!Shrink(words1))
            return false;
        words2.Font.Height = words1.Font.Height;
        if (words3)
            words3->Font.Height = words1.Font.Height;
        // The split always restarts from the full words, not from the pieces already spread over
        // the lines.
        words1.Text = FFields.AmountWords;
        words2.Text.clear();
        if (words3)
            words3->Text.clear();
        lines = WrapText(words1);
        words1.Text = lines.first();
        return true;
    };

    // With three lines, the second line gets what did not fit in the first and the third gets what
    // did not fit in the second. If the third still wraps, all lines shrink and the split starts
    // over.
    if (lines.size() >= 2 && words3) {
        words3->WordWrap = true;
        while (lines.size() >= 2) {
            words2.Text = lines.mid(1).join(QLatin1Char(' '));
            lines = WrapText(words2);
            words2.Text = lines.first();
            words3->Text = lines.mid(1).join(QLatin1Char(' '));
            lines = WrapText(*words3);
            if (lines.size() < 2 || !restart())
                break;
        }
        return;
    }
    // With two lines, only the second takes the remainder; if it still wraps, both lines shrink
    // and the split starts over.
    while (lines.size() >= 2) {
        words2.Text = lines.mid(1).join(QLatin1Char(' '));
        lines = WrapText(words2);
        if (lines.size() < 2 || !restart())
            break;
    }
}
