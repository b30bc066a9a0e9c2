#include "cheque/report/ReportPainter.h"

#include "cheque/report/TextLayout.h"

#include <QTextLayout>
#include <QtMath>
#include <algorithm>

namespace {

// Draws one line of text with its left end at x and its top at y, shaped exactly as measured.
void DrawLine(QPainter &painter, const QFont &font, const QString &text, bool rightToLeft, double x, double y)
{
    QTextLayout layout(text, font, MeasureDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(1e9);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    layout.draw(&painter, QPointF(x, y));
}

// Draws the lines of a block inside a box of the given size whose top-left is the origin.
void DrawBlock(QPainter &painter, const ReportText &element, const TextBlock &block, const QSizeF &box)
{
    const QFont font = QFontOf(element.Font);
    double y = element.GapY;
    if (element.VAlign == VerticalAlignment::Center)
        y = (box.height() - block.Height()) / 2;
    else if (element.VAlign == VerticalAlignment::Bottom)
        y = box.height() - element.GapY - block.Height();
    for (const TextLine &line : block.Lines) {
        // A clipped element shows nothing below its box: such lines are not written at all.
        if (element.Clipped && y >= box.height())
            break;
        double x = element.GapX;
        if (element.HAlign == HorizontalAlignment::Right)
            x = box.width() - element.GapX - line.Width;
        else if (element.HAlign == HorizontalAlignment::Center)
            x = (box.width() - line.Width) / 2;
        DrawLine(painter, font, line.Text, element.RightToLeft, x, y);
        y += block.LineHeight + block.LineSpacing;
    }
}

void PaintText(const ReportText &element, QPainter &painter)
{
    const TextBlock block = LayoutText(element);
    if (block.Lines.empty())
        return;
    const QRectF box = TextBox(element, block);
    painter.save();
    painter.setPen(element.Font.Color);
    if (element.Clipped)
        painter.setClipRect(box, Qt::IntersectClip);
    if (element.Rotation == 0) {
        painter.translate(box.topLeft());
        DrawBlock(painter, element, block, box.size());
    } else {
        const double width = element.AutoWidth ? block.Width() + 2 * element.GapX : element.Width;
        const double height = element.AutoWidth ? block.Height() + 2 * element.GapY : element.Height;
        painter.setTransform(RotatedTextTransform(element, width, height), true);
        DrawBlock(painter, element, block, QSizeF(width, height));
    }
    painter.restore();
}

void PaintLine(const ReportLine &element, QPainter &painter)
{
    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(1.0);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    // A diagonal runs corner to corner; with a negative height it rises from the bottom-left.
    // A plain line has one extent of zero, so the same two points describe it.
    painter.drawLine(QPointF(element.Left, element.Top),
                     QPointF(element.Left + element.Width, element.Top + element.Height));
    painter.restore();
}

void PaintPicture(const ReportPicture &element, QPainter &painter)
{
    if (element.Image.isNull())
        return;
    const QRectF box(element.Left, element.Top, element.Width, element.Height);
    QSizeF size = element.Image.size();
    if (element.Stretched)
        size = element.KeepAspectRatio ? size.scaled(box.size(), Qt::KeepAspectRatio) : box.size();
    QRectF target(box.topLeft(), size);
    if (element.Center)
        target.moveCenter(box.center());
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, element.HighQuality);
    painter.drawImage(target, element.Image);
    painter.restore();
}

} // namespace

QTransform RotatedTextTransform(const ReportText &element, double blockWidth, double blockHeight)
{
    // Counter-clockwise on the page: the text rises to the right. The block's corner that ends up
    // leftmost and topmost decides the shift that puts the bounding box at the element's corner.
    QTransform rotation;
    rotation.rotate(-element.Rotation);
    const QRectF bounds = rotation.mapRect(QRectF(0, 0, blockWidth, blockHeight));
    QTransform transform;
    transform.translate(element.Left - bounds.left(), element.Top - bounds.top());
    transform.rotate(-element.Rotation);
    return transform;
}

void PaintElement(const ReportElement &element, QPainter &painter)
{
    switch (element.Kind()) {
    case ElementKind::Text:
        PaintText(static_cast<const ReportText &>(element), painter);
        break;
    case ElementKind::Line:
        PaintLine(static_cast<const ReportLine &>(element), painter);
        break;
    case ElementKind::Picture:
        PaintPicture(static_cast<const ReportPicture &>(element), painter);
        break;
    }
}

void PaintReport(const ReportTemplate &report, QPainter &painter)
{
    for (const auto &element : report.Elements)
        if (element->Visible && element->Printable)
            PaintElement(*element, painter);
}
