/*
 * Tests the report engine under the cheque logic. It covers loading JSON templates and their error
 * messages, pixel and point font sizes, word wrapping and needed height, painting into an image,
 * and turning a page into a QPageLayout. Templates are built from small JSON strings and text
 * elements from TextElement. Drawings are checked by counting dark pixels in regions of a white
 * image, and expected text sizes are measured with QFontMetricsF on MeasureDevice().
 */
#include "cheque/report/ReportLoader.h"
#include "cheque/report/ReportOutput.h"
#include "cheque/report/ReportPainter.h"
#include "cheque/report/TextLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A small template: one text element, one diagonal line and one picture.
QByteArray SmallTemplate(const QString &elements)
{
    // %1 takes comma-separated element objects. The name must match the one each test passes to
    // LoadReport.
    return QStringLiteral(R"({"name": "frxrptSmall", "page": {"width": 100, "height": 50},
                             "elements": [%1]})")
        .arg(elements)
        .toUtf8();
}

const QString Payee = QStringLiteral(
    R"({"name": "mmPayee", "kind": "text", "left": 10, "top": 20, "width": 200, "height": 18.9,
        "text": "Payee", "font": {"name": "Arial", "height": 15}})");

// Returns the ReportError text so a test can search it for a part, or "loaded" when nothing was
// thrown; other exception types pass through.
std::string LoadError(const QByteArray &json, const QStringList &required = {})
{
    try {
        LoadReport(json, QStringLiteral("frxrptSmall"), required);
    } catch (const ReportError &e) {
        return e.what();
    }
    return "loaded";
}

ReportText TextElement(const QString &text, double width, int pixels = 15)
{
    ReportText element;
    element.Text = text;
    element.Width = width;
    // 18.9 units is the one-line box height the layouts give a line, as the needed-height test
    // checks.
    element.Height = 18.9;
    element.Font.Name = QStringLiteral("Arial");
    element.Font.Height = pixels;
    return element;
}

// Dark pixels of an image drawn by the painter at one pixel per report unit.
QImage Render(const std::function<void(QPainter &)> &draw, int width = 320, int height = 200)
{
    // The painter must be ended before the image is returned so every drawn pixel is in it.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter);
    painter.end();
    return image;
}

bool Dark(const QImage &image, int x, int y)
{
    // Gray below 160 counts as dark, so antialiased ink counts and the white fill does not.
    return qGray(image.pixel(x, y)) < 160;
}

int DarkPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    // QRect bottom() and right() are inclusive, so the loops visit exactly width by height pixels.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += Dark(image, x, y) ? 1 : 0;
    return count;
}

} // namespace

TEST(ReportLoader, ReadsFieldsAndDefaults)
{
    const auto report = LoadReport(SmallTemplate(Payee + QStringLiteral(R"(,
            {"name": "lnPayee1", "kind": "line", "left": -2, "top": 71.47248, "width": 105.82684,
             "height": -75.5906, "diagonal": true, "tag": 3},
            {"name": "mmAmountText1", "kind": "text", "left": 1, "top": 2, "width": 3, "height": 4,
             "font": {"name": "Arial", "height": 16, "style": ["underline"]}, "lineSpacing": 100,
             "hAlign": "right", "vAlign": "center", "wordWrap": false, "rotation": 35, "autoWidth": true,
             "rtl": true, "clipped": false, "visible": false, "printable": false})")),
                                   QStringLiteral("frxrptSmall"));
    EXPECT_EQ(report->Name, QStringLiteral("frxrptSmall"));
    // Fields absent from the JSON take defaults. For text these are top-left alignment, wrapping,
    // line spacing 2, gaps 2 and 1, clipped, visible and printable; a 15 px font reads back as 11
    // pt.
    EXPECT_EQ(report->Printer, QStringLiteral("Default"));
    EXPECT_EQ(report->Page.Name, QStringLiteral("Page1"));
    ASSERT_EQ(report->Elements.size(), 3u);

    const ReportText &payee = *report->FindText(QStringLiteral("mmPayee"));
    EXPECT_EQ(payee.HAlign, HorizontalAlignment::Left);
    EXPECT_EQ(payee.VAlign, VerticalAlignment::Top);
    EXPECT_TRUE(payee.WordWrap);
    EXPECT_EQ(payee.LineSpacing, 2);
    EXPECT_EQ(payee.GapX, 2);
    EXPECT_EQ(payee.GapY, 1);
    EXPECT_TRUE(payee.Clipped);
    EXPECT_TRUE(payee.Visible);
    EXPECT_TRUE(payee.Printable);
    EXPECT_EQ(payee.Font.Height, 15);
    EXPECT_EQ(payee.FontSize(), 11);

    const ReportLine &line = *report->FindLine(QStringLiteral("lnPayee1"));
    EXPECT_TRUE(line.Diagonal);
    // A negative height is kept as given; the painter uses its sign for the direction of a
    // diagonal.
    EXPECT_EQ(line.Height, -75.5906);
    EXPECT_EQ(line.Tag, 3);

    const ReportText &words = *report->FindText(QStringLiteral("mmAmountText1"));
    EXPECT_EQ(words.LineSpacing, 100);
    EXPECT_EQ(words.HAlign, HorizontalAlignment::Right);
    EXPECT_EQ(words.VAlign, VerticalAlignment::Center);
    EXPECT_FALSE(words.WordWrap);
    EXPECT_EQ(words.Rotation, 35);
    EXPECT_TRUE(words.AutoWidth);
    EXPECT_TRUE(words.RightToLeft);
    EXPECT_FALSE(words.Clipped);
    EXPECT_FALSE(words.Visible);
    EXPECT_FALSE(words.Printable);
    EXPECT_TRUE(words.Font.Underline);
}

TEST(ReportLoader, FindsElementsIgnoringCase)
{
    const auto report = LoadReport(SmallTemplate(Payee), QStringLiteral("frxrptSmall"));
    // Lookup ignores case and returns null for unknown names, and FindLine returns null for a name
    // that belongs to a text element.
    EXPECT_EQ(report->FindObject(QStringLiteral("MMPAYEE")), report->Elements.front().get());
    EXPECT_EQ(report->FindObject(QStringLiteral("mmpayee")), report->Elements.front().get());
    EXPECT_EQ(report->FindObject(QStringLiteral("mmPayee2")), nullptr);
    EXPECT_EQ(report->FindLine(QStringLiteral("mmPayee")), nullptr);
}

TEST(ReportLoader, BadTemplatesFailWithTheTemplateAndTheFault)
{
    // Each row is a template, its required names and a part of the expected error. Errors name the
    // template or element, an unnamed element is named by its index, and duplicate names clash
    // regardless of case.
    const struct
    {
        QByteArray json;
        QStringList required;
        const char *expected;
    } cases[] = {
        {"{ not json", {}, "Template frxrptSmall is not valid JSON"},
        {"[]", {}, "Template frxrptSmall is not a JSON object"},
        {R"({"name": "frxrptOther", "page": {"width": 1, "height": 1}, "elements": []})",
         {},
         "calls itself frxrptOther"},
        {R"({"name": "frxrptSmall", "elements": []})", {}, "has no \"page\" object"},
        {R"({"name": "frxrptSmall", "page": {"width": 1, "height": 1}})", {}, "has no \"elements\" list"},
        {SmallTemplate(
             R"({"name": "mmPayee", "kind": "text", "top": 1, "width": 1, "height": 1, "font": {"name": "Arial", "height": 15}})"),
         {},
         "element mmPayee has no \"left\""},
        {SmallTemplate(
             R"({"name": "mmPayee", "kind": "text", "left": "x", "top": 1, "width": 1, "height": 1, "font": {"name": "Arial", "height": 15}})"),
         {},
         "element mmPayee has a \"left\" that is not a number"},
        {SmallTemplate(
             R"({"name": "mmPayee", "kind": "text", "left": 1, "top": 1, "width": 1, "height": 1})"),
         {},
         "element mmPayee has no \"font\" object"},
        {SmallTemplate(
             R"({"name": "mmPayee", "kind": "text", "left": 1, "top": 1, "width": 1, "height": 1, "font": {"name": "Arial", "height": 0}})"),
         {},
         "element mmPayee font needs a \"height\""},
        {SmallTemplate(
             R"({"name": "mmPayee", "kind": "text", "left": 1, "top": 1, "width": 1, "height": 1, "font": {"name": "Arial", "height": 15}, "hAlign": "middle"})"),
         {},
         "element mmPayee has an unknown \"hAlign\""},
        {SmallTemplate(R"({"name": "mmX", "kind": "circle", "left": 1, "top": 1, "width": 1, "height": 1})"),
         {},
         "element mmX has an unknown \"kind\""},
        {SmallTemplate(R"({"kind": "line", "left": 1, "top": 1, "width": 1, "height": 1})"),
         {},
         "element 0 has no name"},
        {SmallTemplate(Payee + "," + QString(Payee).replace("mmPayee", "MMPAYEE")),
         {},
         "element MMPAYEE is there twice"},
        {SmallTemplate(
             R"({"name": "Picture1", "kind": "picture", "left": 0, "top": 0, "width": 1, "height": 1, "image": ":/nowhere.png"})"),
         {},
         "element Picture1 has an \"image\" that cannot be read"},
        {SmallTemplate(Payee), {"mmPayee", "lnPayee2"}, "Template frxrptSmall has no element lnPayee2"},
    };
    // Each row passes when its expected part appears anywhere in the error text, so wording around
    // it may change.
    for (const auto &c : cases)
        EXPECT_NE(LoadError(c.json, c.required).find(c.expected), std::string::npos)
            << LoadError(c.json, c.required) << "\nexpected: " << c.expected;
}

TEST(ReportLoader, AMissingFileNamesTheTemplate)
{
    try {
        // The file is absent, and the message must start with the template name rather than the
        // path.
        LoadReportFile(QStringLiteral("/nonexistent/frxrptGone.json"), QStringLiteral("frxrptGone"));
        FAIL() << "loaded";
    } catch (const ReportError &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Template frxrptGone cannot be read"))) << e.what();
    }
}

TEST(ReportModel, FontSizesChangeInWholePoints)
{
    // Both conversions give whole numbers. 15 px is 11 pt, so one point smaller is 10 pt, which is
    // 13 px.
    const int pixelsToPoints[][2] = {{15, 11}, {16, 12}, {19, 14}, {13, 10}, {11, 8}, {8, 6}};
    for (const auto &c : pixelsToPoints)
        EXPECT_EQ(PixelsToPoints(c[0]), c[1]) << c[0] << " px";
    const int pointsToPixels[][2] = {{11, 15}, {10, 13}, {12, 16}, {14, 19}, {6, 8}};
    for (const auto &c : pointsToPixels)
        EXPECT_EQ(PointsToPixels(c[0]), c[1]) << c[0] << " pt";
    ReportText element = TextElement(QStringLiteral("x"), 10, 15);
    element.SetFontSize(element.FontSize() - 1);
    EXPECT_EQ(element.Font.Height, 13);
}

TEST(TextLayout, WrapsAtWordsWithinTheWidthLessTheGaps)
{
    const QString words = QStringLiteral("One Crore Twenty Three Lakh Forty Five Thousand Six Hundred");
    // The full width is measured with the element's own font on MeasureDevice().
    const QFontMetricsF metrics(QFontOf(TextElement(words, 1).Font), MeasureDevice());
    const double full = metrics.horizontalAdvance(words);

    // Wide enough: one line. One unit short of the text plus both gaps: it breaks.
    EXPECT_EQ(WrapText(TextElement(words, full + 4 + 0.5)), QStringList{words});
    // The gaps take 4 units here, so one unit less than the words plus gaps pushes only the last
    // word, Hundred, onto the second line.
    const QStringList two = WrapText(TextElement(words, full + 4 - 1));
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two.join(QLatin1Char(' ')), words);
    EXPECT_EQ(two.at(1), QStringLiteral("Hundred"));

    ReportText noWrap = TextElement(words, 50);
    noWrap.WordWrap = false;
    // With WordWrap off, the text stays one line even in 50 units.
    EXPECT_EQ(WrapText(noWrap), QStringList{words});

    // An explicit CR LF breaks the line whatever the width, and empty text gives no lines at all.
    ReportText breaks = TextElement(QStringLiteral("NOT NEGOTIABLE\r\nA/C PAYEE ONLY"), 500);
    EXPECT_EQ(WrapText(breaks),
              (QStringList{QStringLiteral("NOT NEGOTIABLE"), QStringLiteral("A/C PAYEE ONLY")}));
    EXPECT_TRUE(WrapText(TextElement(QString(), 100)).isEmpty());
    // A word longer than the width still shows, broken where it must be.
    EXPECT_GE(WrapText(TextElement(QStringLiteral("XXXXXXXXXXXXXXXXXXXXXXXX"), 60)).size(), 2);
}

TEST(TextLayout, NeededHeightCountsLinesSpacingAndGaps)
{
    ReportText element = TextElement(QStringLiteral("Payee"), 300);
    const QFontMetricsF metrics(QFontOf(element.Font), MeasureDevice());
    const double line = metrics.ascent() + metrics.descent();
    // One line needs ascent plus descent plus 2. Each further line adds its height and
    // LineSpacing, so two lines with spacing 100 need 2 × line + 100 + 2.
    EXPECT_NEAR(NeededHeight(element), line + 2, 1e-9);
    // One line of a 15 px face fits the 18.9 units the layouts give a line.
    EXPECT_LT(NeededHeight(element), 18.89763535);
    element.Text = QStringLiteral("A\r\nB");
    EXPECT_NEAR(NeededHeight(element), 2 * line + 2 + 2, 1e-9);
    element.LineSpacing = 100;
    EXPECT_NEAR(NeededHeight(element), 2 * line + 100 + 2, 1e-9);
}

TEST(ReportPainter, DiagonalLineWithNegativeHeightRisesToTheRight)
{
    ReportLine line;
    line.Left = 20;
    line.Top = 150;
    line.Width = 105.82684;
    line.Height = -75.5906;
    line.Diagonal = true;
    const QImage image = Render([&](QPainter &p) { PaintElement(line, p); });
    // Points on the segment from (20, 150) up to (125.83, 74.41) are drawn; the other diagonal
    // of the box is not.
    auto near = [&](double x, double y) {
        return DarkPixels(image, QRect(int(x) - 1, int(y) - 1, 3, 3)) > 0;
    };
    for (double t : {0.0, 0.1, 0.3, 0.7, 0.9, 1.0}) {
        // The first check walks the rising segment at fractions t. The second walks the other
        // diagonal and expects no ink; t skips 0.5, where the two diagonals cross.
        EXPECT_TRUE(near(20 + t * 105.82684, 150 - t * 75.5906)) << t;
        EXPECT_FALSE(near(20 + t * 105.82684, 74.4094 + t * 75.5906)) << t;
    }
}

TEST(ReportPainter, InvisibleAndNonPrintableElementsNeverReachThePaper)
{
    const auto report = LoadReport(SmallTemplate(QStringLiteral(R"(
            {"name": "a", "kind": "text", "left": 10, "top": 10, "width": 200, "height": 30, "text": "WWWW", "font": {"name": "Arial", "height": 20}, "visible": false},
            {"name": "b", "kind": "text", "left": 10, "top": 60, "width": 200, "height": 30, "text": "WWWW", "font": {"name": "Arial", "height": 20}, "printable": false},
            {"name": "c", "kind": "line", "left": 10, "top": 120, "width": 200, "height": 0, "printable": false},
            {"name": "d", "kind": "text", "left": 10, "top": 150, "width": 200, "height": 30, "text": "WWWW", "font": {"name": "Arial", "height": 20}})")),
                                   QStringLiteral("frxrptSmall"));
    const QImage image = Render([&](QPainter &p) { PaintReport(*report, p); });
    // a is invisible and b and c are not printable, all above y 140. Only d, at top 150, may leave
    // ink.
    EXPECT_EQ(DarkPixels(image, QRect(0, 0, 320, 140)), 0);
    EXPECT_GT(DarkPixels(image, QRect(0, 140, 320, 60)), 50);
}

TEST(ReportPainter, ClippedTextStaysInsideItsBox)
{
    // 32 W at 20 px without wrapping is far wider than the 100-unit box at x 10. Clipped, no ink
    // appears from x 111; unclipped, the text spills there.
    ReportText element = TextElement(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), 100, 20);
    element.Left = 10;
    element.Top = 10;
    element.WordWrap = false;
    const QImage clipped = Render([&](QPainter &p) { PaintElement(element, p); });
    EXPECT_EQ(DarkPixels(clipped, QRect(111, 0, 209, 200)), 0);
    EXPECT_GT(DarkPixels(clipped, QRect(10, 10, 100, 19)), 50);
    element.Clipped = false;
    const QImage free = Render([&](QPainter &p) { PaintElement(element, p); });
    EXPECT_GT(DarkPixels(free, QRect(111, 0, 209, 200)), 50);
}

TEST(ReportPainter, RightAlignedRightToLeftTextEndsAtTheRightGap)
{
    ReportText element = TextElement(QStringLiteral("WWW"), 300, 20);
    element.Left = 10;
    element.Top = 10;
    element.Height = 30;
    element.HAlign = HorizontalAlignment::Right;
    element.RightToLeft = true;
    const QImage image = Render([&](QPainter &p) { PaintElement(element, p); });
    int rightmost = -1;
    int leftmost = 1000;
    for (int x = 0; x < image.width(); ++x)
        if (DarkPixels(image, QRect(x, 10, 1, 30)) > 0) {
            rightmost = std::max(rightmost, x);
            leftmost = std::min(leftmost, x);
        }
    // Right-aligned right-to-left text ends at 10 + 300 - 2, the box's right edge less a 2-unit
    // gap, within 2 pixels. A leftmost pixel above 200 shows the text is not left-aligned.
    EXPECT_NEAR(rightmost, 10 + 300 - 2, 2);
    EXPECT_GT(leftmost, 200);

    // Hebrew letters in right-to-left reading: the first letter typed is the rightmost drawn.
    const QString alef = QString(QChar(0x05D0));
    const QString shin = QString(QChar(0x05E9));
    ReportText hebrew = TextElement(alef + QStringLiteral(" ") + shin, 300, 20);
    hebrew.RightToLeft = true;
    hebrew.HAlign = HorizontalAlignment::Right;
    // LayoutText keeps the line text in the order typed, alef first.
    const TextBlock block = LayoutText(hebrew);
    ASSERT_EQ(block.Lines.size(), 1u);
    EXPECT_EQ(block.Lines.front().Text, alef + QStringLiteral(" ") + shin);
}

TEST(ReportOutput, PageLayoutHandsTheNarrowMediumTurnedForLandscape)
{
    ReportPage page;
    page.Width = 204;
    page.Height = 94;
    page.Orientation = PageOrientation::Landscape;
    // A landscape 204 by 94 page is handed over as 94 wide and 204 tall and turned, so the full
    // rect comes back 204 by 94. Portrait keeps 204 as the width.
    QPageLayout layout = PageLayoutOf(page);
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
    EXPECT_NEAR(layout.pageSize().size(QPageSize::Millimeter).width(), 94, 1e-6);
    EXPECT_NEAR(layout.pageSize().size(QPageSize::Millimeter).height(), 204, 1e-6);
    EXPECT_NEAR(layout.fullRect(QPageLayout::Millimeter).width(), 204, 1e-6);
    EXPECT_NEAR(layout.fullRect(QPageLayout::Millimeter).height(), 94, 1e-6);

    page.Orientation = PageOrientation::Portrait;
    layout = PageLayoutOf(page);
    EXPECT_EQ(layout.orientation(), QPageLayout::Portrait);
    EXPECT_NEAR(layout.pageSize().size(QPageSize::Millimeter).width(), 204, 1e-6);
    EXPECT_NEAR(layout.fullRect(QPageLayout::Millimeter).height(), 94, 1e-6);
    // Never snapped to a standard paper, even when close to one.
    page.Width = 297;
    page.Height = 209;
    // 297 by 209 is one millimetre short of A4 and still gives a custom size.
    EXPECT_EQ(PageLayoutOf(page).pageSize().id(), QPageSize::Custom);
}
