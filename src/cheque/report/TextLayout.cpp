/*
 * Measures and wraps a text element's content the same way it will later be drawn. LayoutText
 * splits the text into paragraphs and lets Qt break each paragraph into lines on one shared image
 * device. It records each line's text and width in a TextBlock, together with the font's line
 * height and the spacing. WrapText, NeededHeight and TextBox each derive their result from that
 * block.
 */
#include "cheque/report/TextLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>

namespace {

QTextOption LineOption(const ReportText &element)
{
    QTextOption option;
    // Auto width turns wrapping off even when WordWrap is set, because the box grows to fit the
    // widest line instead.
    option.setWrapMode(element.WordWrap && !element.AutoWidth ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                                              : QTextOption::NoWrap);
    option.setTextDirection(element.RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setUseDesignMetrics(true);
    return option;
}

} // namespace

const QPaintDevice *MeasureDevice()
{
    // A single static image serves as the device for every measurement and every drawing call, so
    // all of them use the same metrics.
    static const QImage image(1, 1, QImage::Format_RGB32);
    return &image;
}

QFont QFontOf(const ReportFont &font)
{
    QFont result(font.Name);
    // A height of zero or below becomes 1 px, because a pixel size must be positive.
    result.setPixelSize(std::max(1, font.Height));
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    result.setStrikeOut(font.StrikeOut);
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setKerning(true);
    return result;
}

double TextBlock::Height() const
{
    if (Lines.empty())
        return 0;
    // Spacing lies only between lines: three lines of height 15 with spacing 2 give 45 + 4 = 49.
    return double(Lines.size()) * LineHeight + double(Lines.size() - 1) * LineSpacing;
}

double TextBlock::Width() const
{
    double widest = 0;
    for (const TextLine &line : Lines)
        widest = std::max(widest, line.Width);
    return widest;
}

TextBlock LayoutText(const ReportText &element)
{
    const QFont font = QFontOf(element.Font);
    const QFontMetricsF metrics(font, MeasureDevice());
    TextBlock block;
    block.Ascent = metrics.ascent();
    block.LineHeight = metrics.ascent() + metrics.descent();
    block.LineSpacing = element.LineSpacing;
    if (element.Text.isEmpty())
        return block;

    // The width left inside both side gaps, never negative: a box 100 units wide with GapX 2
    // leaves 96 units for wrapping.
    const double available = std::max(0.0, element.Width - 2 * element.GapX);
    const QTextOption option = LineOption(element);
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    // The pattern tries \r\n first, so a Windows line end counts as one break, not two.
    for (const QString &paragraph : element.Text.split(lineBreak)) {
        if (paragraph.isEmpty()) {
            // An empty paragraph still takes up a line, so blank lines keep their height in the
            // block.
            block.Lines.push_back({QString(), 0});
            continue;
        }
        QTextLayout layout(paragraph, font, MeasureDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Without wrapping, the line gets a practically unlimited width, so each paragraph
            // stays on one line.
            line.setLineWidth(option.wrapMode() == QTextOption::NoWrap ? 1e9 : available);
            // A line keeps its text but not the blanks it broke at.
            const QString text = paragraph.mid(line.textStart(), line.textLength());
            qsizetype end = text.size();
            while (end > 0 && text.at(end - 1).isSpace())
                --end;
            // The recorded width is the line's natural text width, which DrawBlock uses to place
            // right-aligned and centred lines.
            block.Lines.push_back({text.left(end), line.naturalTextWidth()});
        }
        layout.endLayout();
    }
    return block;
}

QStringList WrapText(const ReportText &element)
{
    QStringList lines;
    for (const TextLine &line : LayoutText(element).Lines)
        lines.append(line.Text);
    return lines;
}

double NeededHeight(const ReportText &element)
{
    return LayoutText(element).Height() + 2 * element.GapY;
}

QRectF TextBox(const ReportText &element, const TextBlock &block)
{
    if (!element.AutoWidth)
        return QRectF(element.Left, element.Top, element.Width, element.Height);
    const double width = block.Width() + 2 * element.GapX;
    if (element.Rotation == 0)
        return QRectF(element.Left, element.Top, width, element.Height);
    const double height = block.Height() + 2 * element.GapY;
    const double angle = qDegreesToRadians(element.Rotation);
    const double c = std::abs(std::cos(angle));
    const double s = std::abs(std::sin(angle));
    // A rotated auto-width box is the bounding box of the turned block: a block of 100 x 20 at 90
    // degrees gives a box of 20 x 100.
    return QRectF(element.Left, element.Top, width * c + height * s, width * s + height * c);
}
