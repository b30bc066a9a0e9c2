/*
 * Drives whole cheque prints through the report object and checks the filled layout that
 * RecordingTarget keeps in Printed, along with the design templates, which must come back
 * unchanged after each print. The fixture prepares options, report and target through
 * PrepareSampleCheque. Each test changes an option, an amount or a template element, then prints
 * and reads the printed copy by element name. Edits made through Axis() go into the report's own
 * design, so they carry into every later print in the same test.
 */
#include "RecordingTarget.h"
#include "SampleCheque.h"
#include "cheque/VTDataReportIN.h"
#include "cheque/report/TextLayout.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Pipeline : public ::testing::Test
{
protected:
    // Every test starts from the same sample cheque; the date digits and the amount words expected
    // below come from it.
    void SetUp() override { PrepareSampleCheque(options, report, target); }

    // Returns the loaded design itself, not a copy, and dereferences it without a null check, so a
    // test that writes through it changes what later prints use.
    ReportTemplate &Axis() const { return *report.Template(QStringLiteral("frxrptAxisBank")); }

    // One cheque on the Axis layout (bank 0) with the date printed.
    void Print(int crossing = 0, TExtraOptions extra = {})
    {
        // RecordingTarget replaces Printed only on a successful output, so checks after a call see
        // that print, while a cancelled output leaves the previous copy.
        report.PrintCheque(0, false, true, crossing, extra);
    }

    const ReportText &Printed(const char *name) const
    {
        // A name missing from the printed layout gives a null pointer that is dereferenced, which
        // crashes the test instead of failing it.
        return *target.Printed.FindText(QLatin1String(name));
    }
    const ReportElement &PrintedElement(const char *name) const
    {
        return *target.Printed.FindObject(QLatin1String(name));
    }

    void ExpectSameGeometry(const ReportTemplate &a, const ReportTemplate &b) const
    {
        // Elements are compared by position, not by name, so a print that reorders elements fails
        // here; the size check keeps the loop from reading past the shorter list.
        ASSERT_EQ(a.Elements.size(), b.Elements.size());
        for (size_t i = 0; i < a.Elements.size(); ++i) {
            const ReportElement &x = *a.Elements[i];
            const ReportElement &y = *b.Elements[i];
            EXPECT_DOUBLE_EQ(x.Left, y.Left) << x.Name.toStdString();
            EXPECT_DOUBLE_EQ(x.Top, y.Top) << x.Name.toStdString();
            EXPECT_DOUBLE_EQ(x.Width, y.Width) << x.Name.toStdString();
            EXPECT_DOUBLE_EQ(x.Height, y.Height) << x.Name.toStdString();
            // Only text elements carry a font, so font height is compared only for them, and the
            // cast relies on Kind() being accurate.
            if (x.Kind() == ElementKind::Text) {
                EXPECT_EQ(static_cast<const ReportText &>(x).Font.Height,
                          static_cast<const ReportText &>(y).Font.Height)
                    << x.Name.toStdString();
            }
        }
    }

    QTemporaryDir dir;
    // pdf is built from dir, and report and target are built from options and pdf; members
    // initialise in declaration order, so this order must be kept.
    QString pdf = dir.filePath(QStringLiteral("cheque.pdf"));
    TVTOptions options;
    TdmReportIN report{options};
    RecordingTarget target{pdf};
};

// Each named text gets a trailing bar, so eight empty boxes give "||||||||". A name that is not
// found dereferences null.
QString Digits(const ReportTemplate &t, std::initializer_list<const char *> names)
{
    QString text;
    for (const char *name : names)
        text += t.FindText(QLatin1String(name))->Text + QLatin1Char('|');
    return text;
}

} // namespace

TEST_F(Pipeline, DateDigitsGoIntoTheirBoxes)
{
    Print();
    // The boxes are listed as day, month, mmY3 and mmY4, then mmY1 and mmY2, so the expected
    // string reads as the century pair followed by the last two year digits.
    EXPECT_EQ(Digits(target.Printed, {"mmD1", "mmD2", "mmM1", "mmM2", "mmY3", "mmY4", "mmY1", "mmY2"}),
              QStringLiteral("0|5|0|3|2|0|2|4|"));
    EXPECT_TRUE(QFile::exists(pdf));

    // With the date off, the same boxes come back empty instead of keeping the previous digits.
    report.PrintCheque(0, false, false, 0, {});
    EXPECT_EQ(Digits(target.Printed, {"mmD1", "mmD2", "mmM1", "mmM2", "mmY3", "mmY4", "mmY1", "mmY2"}),
              QStringLiteral("||||||||"));
}

TEST_F(Pipeline, DateSeparatorsFollowTheDate)
{
    // FindBankID looks a bank up by its name. In each pass the separators mmS1 and mmS2 must
    // follow the date flag.
    const int andhra = report.FindBankID(QStringLiteral("Andhra Bank"));
    for (bool dateOn : {true, false}) {
        report.PrintCheque(andhra, false, dateOn, 0, {});
        EXPECT_EQ(PrintedElement("mmS1").Visible, dateOn);
        EXPECT_EQ(PrintedElement("mmS2").Visible, dateOn);
    }
    // The century boxes of a leaf that prints the century itself get digits but stay hidden.
    report.PrintCheque(report.FindBankID(QStringLiteral("The Gujarat State Co-op Bank")), false, true, 0, {});
    // The first century digit goes into mmY3 even though the box is hidden.
    EXPECT_EQ(Printed("mmY3").Text, QStringLiteral("2"));
    EXPECT_FALSE(Printed("mmY3").Visible);
}

TEST_F(Pipeline, CrossingChoosesLinesTextAndStrikeOut)
{
    // Crossing 0 draws the lines, A/C PAYEE ONLY and the bearer strike-out. 1 adds NOT NEGOTIABLE
    // on its own line. 2 drops the strike-out. 3 keeps only the lines. 4 and 255 show none of
    // them. mmBank stays hidden in every row.
    const struct
    {
        int crossing;
        bool lines, payeeOnly, noBearer;
        const char *text;
    } cases[] = {
        {0, true, true, true, "A/C PAYEE ONLY"},    {1, true, true, true, "NOT NEGOTIABLE\r\nA/C PAYEE ONLY"},
        {2, true, true, false, "A/C PAYEE ONLY"},   {3, true, false, false, "A/C PAYEE ONLY"},
        {4, false, false, false, "A/C PAYEE ONLY"}, {255, false, false, false, "A/C PAYEE ONLY"},
    };
    for (const auto &c : cases) {
        Print(c.crossing);
        EXPECT_EQ(PrintedElement("lnPayee1").Visible, c.lines) << c.crossing;
        EXPECT_EQ(PrintedElement("lnPayee2").Visible, c.lines) << c.crossing;
        EXPECT_EQ(PrintedElement("mmPayeeOnly").Visible, c.payeeOnly) << c.crossing;
        EXPECT_EQ(Printed("mmPayeeOnly").Text, QLatin1String(c.text)) << c.crossing;
        EXPECT_EQ(PrintedElement("mmNoBearer").Visible, c.noBearer) << c.crossing;
        EXPECT_FALSE(PrintedElement("mmBank").Visible);
    }
    // A tag on the first line switches the crossing group off; the strike-out still follows.
    Axis().FindObject(QStringLiteral("lnPayee1"))->Tag = 1;
    Print(0);
    EXPECT_FALSE(PrintedElement("lnPayee1").Visible);
    EXPECT_FALSE(PrintedElement("lnPayee2").Visible);
    EXPECT_FALSE(PrintedElement("mmPayeeOnly").Visible);
    EXPECT_TRUE(PrintedElement("mmNoBearer").Visible);
}

TEST_F(Pipeline, NotNegotiableMovesTheSecondLineAndPutsItBack)
{
    // Crossing 1 moves lnPayee2 by 8.036 right and down and narrows it by 20. Its height changes
    // from -105.82684 to about -91.468 in the printed copy, while the design keeps its own values.
    Print(1);
    const ReportElement &line = PrintedElement("lnPayee2");
    EXPECT_NEAR(line.Left, -1.0 + 8.036, 1e-9);
    EXPECT_NEAR(line.Top, 98.70872 + 8.036, 1e-9);
    EXPECT_NEAR(line.Width, 147.40167 - 20, 1e-9);
    EXPECT_NEAR(line.Height, -91.46786564, 1e-8);
    const ReportElement &design = *Axis().FindObject(QStringLiteral("lnPayee2"));
    EXPECT_DOUBLE_EQ(design.Left, -1.0);
    EXPECT_DOUBLE_EQ(design.Top, 98.70872);
    EXPECT_DOUBLE_EQ(design.Width, 147.40167);
    EXPECT_DOUBLE_EQ(design.Height, -105.82684);
}

TEST_F(Pipeline, FiguresWithAndWithoutTrailingZeros)
{
    // MoneyFromUnits takes whole units, and the added amounts are ten-thousandths: 12345678 units
    // plus 2500 prints as 1,23,45,678.25, grouped in lakhs and crores.
    report.Amount = MoneyFromUnits(1500);
    Print();
    // By default the figures carry two decimals and ** on each side.
    EXPECT_EQ(Printed("mmAmount").Text, QStringLiteral("**1,500.00**"));
    options.SetNoTrailingZeros(1);
    Print();
    EXPECT_EQ(Printed("mmAmount").Text, QStringLiteral("**1,500**"));
    // Options persist across prints in one test, so the prefix replaces the stars while
    // no-trailing-zeros still holds. .25 has no trailing zeros, so it stays.
    options.SetAmountPrefix(QStringLiteral("Rs. "));
    options.SetAmountSuffix(QString());
    report.Amount = MoneyFromUnits(12345678) + 2500;
    Print();
    EXPECT_EQ(Printed("mmAmount").Text, QStringLiteral("Rs. 1,23,45,678.25"));
}

TEST_F(Pipeline, FiguresShrinkToOneLineOnlyWhenTheyDoNotFit)
{
    // On the Axis layout 1,500 fits at design size and the two largest amounts must shrink. On the
    // alternate Union Bank Gold layout every amount fits at design size.
    const int unionGold = report.FindBankID(QStringLiteral("Union Bank - Gold Privilege"));
    const struct
    {
        int bank;
        bool alternate;
        Money amount;
        const char *figures;
        bool designSize;
    } cases[] = {
        {0, false, MoneyFromUnits(1500), "**1,500.00**", true},
        {0, false, MaxChequeAmount, "**2,00,00,00,000.00**", false},
        {0, false, MoneyFromUnits(1'999'999'999) + 9900, "**1,99,99,99,999.99**", false},
        // The widest leaf prints its figures at 19 px; its box holds every amount at that size.
        {unionGold, true, MoneyFromUnits(1'234'567) + 8900, "**12,34,567.89**", true},
        {unionGold, true, MoneyFromUnits(12'345'678) + 9000, "**1,23,45,678.90**", true},
        {unionGold, true, MaxChequeAmount, "**2,00,00,00,000.00**", true},
    };
    for (const auto &c : cases) {
        TExtraOptions extra;
        extra.AlternateLayout = c.alternate;
        // ChooseLayout gives the same template PrintCheque will print, so designHeight is read
        // from the design before printing.
        const QString layout = report.ChooseLayout(c.bank, extra)->TemplateName;
        const ReportTemplate &design = *report.Template(layout);
        const int designHeight = design.FindText(QStringLiteral("mmAmount"))->Font.Height;
        report.Amount = c.amount;
        report.PrintCheque(c.bank, false, true, 0, extra);
        const ReportText &figures = Printed("mmAmount");
        EXPECT_EQ(figures.Text, QLatin1String(c.figures)) << layout.toStdString();
        // Whatever the font size, the figures must come out on one line.
        EXPECT_EQ(WrapText(figures).size(), 1) << layout.toStdString() << " " << c.figures;
        if (c.designSize) {
            EXPECT_EQ(figures.Font.Height, designHeight) << layout.toStdString() << " " << c.figures;
        } else {
            // Shrinking stops at the largest size that fits: the figures rebuilt one point larger
            // must wrap.
            EXPECT_LT(figures.Font.Height, designHeight) << c.figures;
            // One point larger, the figures would not have fitted.
            ReportText larger = figures;
            larger.SetFontSize(figures.FontSize() + 1);
            EXPECT_GE(WrapText(larger).size(), 2) << c.figures;
        }
        // After printing the figures are back at design size.
        EXPECT_EQ(design.FindText(QStringLiteral("mmAmount"))->Font.Height, designHeight);
    }
}

TEST_F(Pipeline, WordsComeFromTheWordingEngineWithOptions)
{
    // The default words fit on one line, so the whole text goes into mmAmountText1 and
    // mmAmountText2 is left empty.
    Print();
    EXPECT_EQ(report.AmountWords,
              QStringLiteral("**One Lakh Twenty Thousand Five Hundred And Paise Fifty Only**"));
    EXPECT_EQ(Printed("mmAmountText1").Text, report.AmountWords);
    EXPECT_TRUE(Printed("mmAmountText2").Text.isEmpty());
    EXPECT_FALSE(Printed("mmAmountText1").RightToLeft);
    EXPECT_EQ(Printed("mmAmountText1").HAlign, HorizontalAlignment::Left);
    EXPECT_EQ(Printed("mmAmountText1").LineSpacing, 2);
    EXPECT_TRUE(Printed("mmAmountText2").WordWrap);
    EXPECT_EQ(report.ChequeHeight, 94);
    EXPECT_EQ(target.Printed.Name, QStringLiteral("Cheque Printed by Vantrel Cheque Writer"));
    EXPECT_EQ(target.Printed.Author, QStringLiteral("Vantrel Cheque Writer"));
    EXPECT_EQ(target.Printed.Page.MarginLeft + target.Printed.Page.MarginTop +
                  target.Printed.Page.MarginRight + target.Printed.Page.MarginBottom,
              0);
}

TEST_F(Pipeline, TypedWordingIsPrintedAsTypedInEitherDirection)
{
    // WordingMode 255 prints extra.Wording exactly as typed, even with capitalisation on.
    // LeftToRight false makes both words boxes right-to-left and right-aligned.
    options.SetCapitalized(1);
    TExtraOptions extra;
    extra.WordingMode = 255;
    extra.Wording = QStringLiteral("Rupees one lakh twenty thousand five hundred only");
    extra.LeftToRight = false;
    Print(0, extra);
    EXPECT_EQ(Printed("mmAmountText1").Text, extra.Wording);
    EXPECT_TRUE(Printed("mmAmountText1").RightToLeft);
    EXPECT_TRUE(Printed("mmAmountText2").RightToLeft);
    EXPECT_EQ(Printed("mmAmountText1").HAlign, HorizontalAlignment::Right);
    EXPECT_EQ(Printed("mmAmountText2").HAlign, HorizontalAlignment::Right);

    // Nothing is printed in figures or words for an amount of 0, a typed wording included.
    report.Amount = 0;
    Print(0, extra);
    EXPECT_TRUE(Printed("mmAmount").Text.isEmpty());
    EXPECT_TRUE(Printed("mmAmountText1").Text.isEmpty());
    EXPECT_TRUE(Printed("mmAmountText2").Text.isEmpty());
    EXPECT_TRUE(report.AmountWords.isEmpty());
}

TEST_F(Pipeline, LongWordsContinueOnTheSecondLineAtDesignSize)
{
    // 77,77,777.77 in words is too long for one line and spills into mmAmountText2. The split
    // falls at a space, so joining the lines with one space gives back the full words, and both
    // lines stay at the 15 px design height.
    report.Amount = MoneyFromUnits(7'777'777) + 7700;
    Print();
    const QString first = Printed("mmAmountText1").Text;
    const QString second = Printed("mmAmountText2").Text;
    EXPECT_FALSE(second.isEmpty());
    EXPECT_EQ(first + QLatin1Char(' ') + second, report.AmountWords);
    EXPECT_EQ(WrapText(Printed("mmAmountText1")).size(), 1);
    EXPECT_EQ(WrapText(Printed("mmAmountText2")).size(), 1);
    EXPECT_EQ(Printed("mmAmountText1").Font.Height, 15);
    EXPECT_EQ(Printed("mmAmountText2").Font.Height, 15);
}

TEST_F(Pipeline, WordsLinesShrinkTogetherWhenTheRestDoesNotFit)
{
    // With mmAmountText2 set to 180 wide in the design, the rest of 1,77,77,77,777.77 in words
    // does not fit at design size, so both lines shrink to the same height.
    Axis().FindObject(QStringLiteral("mmAmountText2"))->Width = 180;
    report.Amount = MoneyFromUnits(1'777'777'777) + 7700;
    Print();
    const ReportText &first = Printed("mmAmountText1");
    const ReportText &second = Printed("mmAmountText2");
    EXPECT_LT(first.Font.Height, 15);
    EXPECT_EQ(second.Font.Height, first.Font.Height);
    EXPECT_EQ(first.Text + QLatin1Char(' ') + second.Text, report.AmountWords);
    EXPECT_EQ(WrapText(second).size(), 1);
    // One point larger, the rest would not have fitted.
    ReportText larger = second;
    larger.SetFontSize(second.FontSize() + 1);
    // The reference split wraps the full words in the first box one point larger, then puts every
    // line after the first into the second box.
    ReportText largerFirst = first;
    largerFirst.SetFontSize(first.FontSize() + 1);
    largerFirst.Text = report.AmountWords;
    const QStringList lines = WrapText(largerFirst);
    larger.Text = lines.mid(1).join(QLatin1Char(' '));
    EXPECT_GE(WrapText(larger).size(), 2);
    // After printing both lines are back at design size.
    EXPECT_EQ(Axis().FindText(QStringLiteral("mmAmountText1"))->Font.Height, 15);
    EXPECT_EQ(Axis().FindText(QStringLiteral("mmAmountText2"))->Font.Height, 15);
}

TEST_F(Pipeline, LongPayeeWrapsUpwardKeepingItsBottomEdge)
{
    // The design payee is copied before printing so its position can be compared once the design
    // is restored.
    const ReportText design = *Axis().FindText(QStringLiteral("mmPayee"));
    report.SetPayee(
        QStringLiteral("The Karnataka State Co-operative Apex Bank Employees Welfare Association Trust"));
    Print();
    const ReportText &payee = Printed("mmPayee");
    // At design size the payee wraps to two lines. Its height grows to what the lines need, and
    // its top moves up so the bottom edge stays where the design put it.
    ASSERT_EQ(WrapText(payee).size(), 2);
    EXPECT_EQ(payee.Font.Height, 15);
    EXPECT_NEAR(payee.Height, NeededHeight(payee), 1e-9);
    EXPECT_GT(payee.Height, design.Height);
    EXPECT_NEAR(payee.Top + payee.Height, design.Top + design.Height, 1e-9);
    const ReportText &after = *Axis().FindText(QStringLiteral("mmPayee"));
    EXPECT_DOUBLE_EQ(after.Top, design.Top);
    EXPECT_DOUBLE_EQ(after.Height, design.Height);
}

TEST_F(Pipeline, LongPayeeShrinksToOneLineWhenAsked)
{
    // With ShrinkLongPayee on, the same payee shrinks to one line instead of wrapping, and its top
    // stays at the design top.
    options.SetShrinkLongPayee(1);
    report.SetPayee(
        QStringLiteral("The Karnataka State Co-operative Apex Bank Employees Welfare Association Trust"));
    Print();
    const ReportText &payee = Printed("mmPayee");
    EXPECT_EQ(WrapText(payee).size(), 1);
    EXPECT_LT(payee.Font.Height, 15);
    EXPECT_DOUBLE_EQ(payee.Top, Axis().FindObject(QStringLiteral("mmPayee"))->Top);
    EXPECT_EQ(Axis().FindText(QStringLiteral("mmPayee"))->Font.Height, 15);
}

TEST_F(Pipeline, PayeeOfThreeLinesShrinksToTwoThenWrapsUpward)
{
    const QString payee = QStringLiteral(
        "The Karnataka State Co-operative Apex Bank Employees Welfare Association Trust of Bengaluru "
        "Urban District and the Mysore Division Pensioners");
    report.SetPayee(payee);
    // Wrapping a copy of the design box, with the ** the print adds, shows the text needs at least
    // three lines at design size. The print shrinks it only until two lines fit, then grows it
    // upward.
    ReportText measured = *Axis().FindText(QStringLiteral("mmPayee"));
    measured.Text = QStringLiteral("**") + payee + QStringLiteral("**");
    ASSERT_GE(WrapText(measured).size(), 3);
    Print();
    const ReportText &printed = Printed("mmPayee");
    EXPECT_LT(printed.Font.Height, 15);
    EXPECT_EQ(WrapText(printed).size(), 2);
    const ReportElement &design = *Axis().FindObject(QStringLiteral("mmPayee"));
    EXPECT_NEAR(printed.Top + printed.Height, design.Top + design.Height, 1e-9);
}

TEST_F(Pipeline, ShrinkingStopsAtTheSmallestSize)
{
    options.SetShrinkLongPayee(1);
    // 600 W with every fifth one turned into a space makes 120 words of WWWW, which fit at no
    // size. The font stops at SmallestFontSize and the cheque is still output exactly once.
    report.SetPayee(QString(600, QLatin1Char('W')).replace(QStringLiteral("WWWWW"), QStringLiteral("WWWW ")));
    Print();
    EXPECT_EQ(Printed("mmPayee").FontSize(), ChequePipeline::SmallestFontSize);
    EXPECT_EQ(target.Outputs, 1);
}

TEST_F(Pipeline, EmptyPayeeHasNoPrefixOrSuffix)
{
    // A payee of spaces counts as empty, so no ** is added around it.
    report.SetPayee(QStringLiteral("   "));
    Print();
    EXPECT_TRUE(Printed("mmPayee").Text.isEmpty());
}

TEST_F(Pipeline, LayoutIsRestoredAfterPrintCancelAndFailure)
{
    // Offsets, shifted crossing, a wrapping payee, a shrinking amount and crossing 1 all change
    // the layout during printing. design is a copy taken before any print, and the template must
    // match it after a normal print, a cancelled dialog and a failed PDF write.
    options.SetPrinterOffsetX(6);
    options.SetPrinterOffsetY(-4);
    options.SetShiftACPayee(1);
    report.SetPayee(
        QStringLiteral("The Karnataka State Co-operative Apex Bank Employees Welfare Association Trust"));
    report.Amount = MoneyFromUnits(1'777'777'777);
    const ReportTemplate design = Axis();

    Print(1);
    EXPECT_NEAR(PrintedElement("mmPayee").Left, design.FindObject(QStringLiteral("mmPayee"))->Left + 6, 1e-9);
    ExpectSameGeometry(Axis(), design);

    target.Cancel = true;
    Print(1);
    ExpectSameGeometry(Axis(), design);

    target.Cancel = false;
    // The output path is in a folder that does not exist, so writing the PDF throws ReportError
    // out of Print. SetOutput keeps this target for the rest of the test.
    RecordingTarget broken(QStringLiteral("/nonexistent-folder/cheque.pdf"));
    report.SetOutput(&broken);
    EXPECT_THROW(Print(1), ReportError);
    ExpectSameGeometry(Axis(), design);
}

TEST_F(Pipeline, LayoutWithoutARequiredElementPrintsNothing)
{
    // A copy of the Axis design without mmAmount is printed directly through PrintLayout. The
    // missing required element throws before any output, no PDF is created and the incomplete
    // template is left as it was.
    ReportTemplate incomplete = Axis();
    const auto amount = std::find_if(incomplete.Elements.begin(), incomplete.Elements.end(),
                                     [](const auto &e) { return e->Name == QLatin1String("mmAmount"); });
    incomplete.Elements.erase(amount);
    const ReportTemplate before = incomplete;
    try {
        report.PrintLayout(&incomplete, 204, 94, false, true, {}, TdmReportIN::CountryCode);
        FAIL() << "printed";
    } catch (const ReportError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Template frxrptAxisBank has no element mmAmount."));
    }
    EXPECT_EQ(target.Outputs, 0);
    EXPECT_FALSE(QFile::exists(pdf));
    ExpectSameGeometry(incomplete, before);
}

TEST_F(Pipeline, PrintChequeChoosesTheLayoutAndTakesItsOwnCrossing)
{
    // Bank IDs -1 and 114 give no output, and no exception escapes.
    for (int id : {-1, 114}) {
        report.PrintCheque(id, false, true, 0, {});
        EXPECT_EQ(target.Outputs, 0) << id;
    }
    TExtraOptions extra;
    extra.AlternateLayout = 1;
    extra.CrossingOption = 4;
    // The crossing argument 2 wins over the 4 in extra: the lines show and the strike-out is
    // hidden, as in the crossing table.
    report.PrintCheque(0, false, true, 2, extra);
    EXPECT_EQ(extra.CrossingOption, 4); // the caller's record is untouched
    EXPECT_TRUE(PrintedElement("lnPayee1").Visible);
    EXPECT_FALSE(PrintedElement("mmNoBearer").Visible);
    EXPECT_EQ(report.Report, report.Template(QStringLiteral("frxrptAxisBank_1")));
    // The alternate Axis layout brings its own 202 by 92 page and sets ChequeHeight to 92.
    EXPECT_EQ(target.Printed.Page.Width, 202);
    EXPECT_EQ(target.Printed.Page.Height, 92);
    EXPECT_EQ(report.ChequeHeight, 92);

    // For bank 1 the same extra gives frxrptIDBIBankIN.
    report.PrintCheque(1, false, true, 0, extra);
    EXPECT_EQ(report.Report, report.Template(QStringLiteral("frxrptIDBIBankIN")));
}
