// Envelopes written to PDF by the real envelope printer, read back with poppler's tools.
#include "PdfReadBack.h"
#include "cheque/VTDataReport.h"
#include "cheque/report/ReportOutputTarget.h"
#include "cheque/report/TextLayout.h"

#include <QFile>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr double PointsPerMm = 72.0 / 25.4;
constexpr double PointsPerUnit = 72.0 / 96.0;
constexpr double Tolerance = 0.2 * PointsPerMm;

const QString FullAddress =
    QStringLiteral("Mr. Ramesh Kumar\r\nFlat 12, Sea View Apartments\r\nMarine Drive\r\n"
                   "400021   Mumbai\r\nIndia");
// The same address without a second address line and without a country.
const QString ShortAddress =
    QStringLiteral("Mr. Ramesh Kumar\r\nFlat 12, Sea View Apartments\r\n400021   Mumbai");

// One printed line: the union of its words' boxes, in points.
struct Line
{
    QRectF box;
};

// The lines of the page from top to bottom; words whose tops agree belong to one line.
std::vector<Line> Lines(const std::vector<Word> &words)
{
    std::vector<Line> lines;
    for (const Word &word : words) {
        if (!lines.empty() && std::abs(lines.back().box.top() - word.box.top()) < 1)
            lines.back().box |= word.box;
        else
            lines.push_back({word.box});
    }
    std::sort(lines.begin(), lines.end(),
              [](const Line &a, const Line &b) { return a.box.top() < b.box.top(); });
    return lines;
}

class EnvelopePdf : public ::testing::Test
{
protected:
    void SetUp() override { report.SetOutput(&target); }

    // Prints and reads the lines back.
    std::vector<Line> Print(int widthMm, int heightMm, const QString &address)
    {
        QFile::remove(pdf);
        report.PrintEnvelope(widthMm, heightMm, address, false);
        return Lines(Words(pdf));
    }

    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("envelope.pdf"));
    PdfFileTarget target{pdf};
    TdmReport report;
};

} // namespace

TEST_F(EnvelopePdf, TemplateIsTheDesignedEnvelope)
{
    const ReportTemplate &envelope = report.frxrptEnvelope();
    EXPECT_EQ(envelope.Page.PaperSize, 256);
    EXPECT_EQ(envelope.Page.Width, 241);
    EXPECT_EQ(envelope.Page.Height, 114);
    EXPECT_EQ(envelope.Page.Orientation, PageOrientation::Landscape);
    EXPECT_EQ(envelope.Page.MarginLeft + envelope.Page.MarginTop + envelope.Page.MarginRight +
                  envelope.Page.MarginBottom,
              0);
    const ReportText *address = envelope.FindText(QStringLiteral("mmAddress"));
    ASSERT_NE(address, nullptr);
    EXPECT_TRUE(address->AutoWidth);
    EXPECT_DOUBLE_EQ(address->Height, 18.89765);
    EXPECT_NEAR(address->Left + address->Width / 2, 241 * UnitsPerMm / 2, 1e-6);
    EXPECT_EQ(address->Font.Name, QStringLiteral("Arial"));
    EXPECT_EQ(address->Font.Height, 16);
    EXPECT_FALSE(address->Font.Bold || address->Font.Italic || address->Font.Underline ||
                 address->Font.StrikeOut);
    EXPECT_EQ(address->Font.Color, QColor(Qt::black));
}

// The block's top edge is (H - 18.89765) / 2 mm below the page's top. The first line's word box,
// as pdftotext reports it, starts one report unit (the element's inner gap) lower: poppler puts
// a word's top at the font's ascent above its baseline, and the engine draws the first baseline
// one ascent below the top of the text area.
TEST_F(EnvelopePdf, AddressBlockTopAndCentring)
{
    const struct
    {
        int width;
        int height;
        double topMm;
    } cases[] = {{241, 114, 47.5512}, {229, 162, 71.5512}, {220, 110, 45.5512}};
    const QFontMetricsF metrics(QFontOf(report.frxrptEnvelope().FindText(QStringLiteral("mmAddress"))->Font),
                                MeasureDevice());
    for (const auto &c : cases) {
        const std::vector<Line> lines = Print(c.width, c.height, FullAddress);
        ASSERT_EQ(lines.size(), 5u) << c.width << "x" << c.height;
        const double expectedTop = c.topMm * PointsPerMm + 1 * PointsPerUnit;
        EXPECT_NEAR(lines.front().box.top(), expectedTop, Tolerance) << c.width << "x" << c.height;

        // Centred: as much room left of the widest line as right of it.
        QRectF block;
        for (const Line &line : lines)
            block |= line.box;
        const double pageWidth = c.width * PointsPerMm;
        EXPECT_NEAR(block.left(), pageWidth - block.right(), Tolerance) << c.width << "x" << c.height;
        EXPECT_GT(block.left(), 0);

        // Lines 4 units apart beyond the font's own height, growing downward.
        const double pitch = (metrics.ascent() + metrics.descent() + 4) * PointsPerUnit;
        for (size_t i = 1; i < lines.size(); ++i)
            EXPECT_NEAR(lines[i].box.top() - lines[i - 1].box.top(), pitch, Tolerance) << i;
    }
}

TEST_F(EnvelopePdf, PageIsWidthByHeightLandscapeWhateverTheRatio)
{
    const struct
    {
        int width;
        int height;
    } cases[] = {{241, 114}, {229, 162}, {110, 220}};
    for (const auto &c : cases) {
        Print(c.width, c.height, FullAddress);
        QString info;
        const QSizeF size = PdfPageSize(pdf, &info);
        ASSERT_FALSE(size.isEmpty()) << info.toStdString();
        EXPECT_NEAR(size.width(), c.width * PointsPerMm, 0.5) << info.toStdString();
        EXPECT_NEAR(size.height(), c.height * PointsPerMm, 0.5) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("Envelope Printed by Vantrel Cheque Writer")))
            << info.toStdString();
        EXPECT_EQ(report.frxrptEnvelope().Page.Orientation, PageOrientation::Landscape);
    }
    EXPECT_EQ(report.frxrptEnvelope().Author, QStringLiteral("Vantrel Cheque Writer"));
}

TEST_F(EnvelopePdf, FewerLinesKeepTheTopAndStayCentred)
{
    const std::vector<Line> full = Print(241, 114, FullAddress);
    const std::vector<Line> brief = Print(241, 114, ShortAddress);
    ASSERT_EQ(full.size(), 5u);
    ASSERT_EQ(brief.size(), 3u);
    EXPECT_NEAR(brief.front().box.top(), full.front().box.top(), 0.05);
    QRectF block;
    for (const Line &line : brief)
        block |= line.box;
    EXPECT_NEAR(block.left(), 241 * PointsPerMm - block.right(), Tolerance);
    EXPECT_EQ(PdfText(pdf).simplified(),
              QStringLiteral("Mr. Ramesh Kumar Flat 12, Sea View Apartments 400021 Mumbai"));
}

TEST_F(EnvelopePdf, NothingToPrintOrNoSizeIsRefusedAndWritesNothing)
{
    const struct
    {
        int width;
        int height;
        QString address;
    } cases[] = {{241, 114, QString()},
                 {241, 114, QStringLiteral("\r\n\r\n   ")}, // what an address that is gone reads as
                 {0, 114, FullAddress},
                 {241, 0, FullAddress},
                 {-241, 114, FullAddress}};
    for (const auto &c : cases) {
        EXPECT_THROW(report.PrintEnvelope(c.width, c.height, c.address, false), ReportError)
            << c.width << "x" << c.height << " " << c.address.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
    // The template was left as it was.
    EXPECT_EQ(report.frxrptEnvelope().Page.Width, 241);
    EXPECT_TRUE(report.frxrptEnvelope().FindText(QStringLiteral("mmAddress"))->Text.isEmpty());

    TdmReport unconnected;
    EXPECT_THROW(unconnected.PrintEnvelope(241, 114, FullAddress, false), ReportError);
}
