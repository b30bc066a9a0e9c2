#pragma once

#include "cheque/report/ReportModel.h"

#include <QFont>
#include <QRectF>
#include <QStringList>
#include <vector>

// How a text element's text breaks into lines and where they go. Measuring and drawing share
// this one layout, with design metrics at 96 dpi, so a line that fits when measured fits on every
// device.

QFont QFontOf(const ReportFont &font);

// A 96-dpi surface to measure and shape text on: one pixel is one report unit.
const QPaintDevice *MeasureDevice();

struct TextLine
{
    QString Text;
    double Width; // natural width of the line, report units
};

struct TextBlock
{
    std::vector<TextLine> Lines;
    double LineHeight = 0; // ascent + descent
    double Ascent = 0;
    double LineSpacing = 0;

    double Height() const; // the lines and the spacing between them, without the gaps
    double Width() const;  // the widest line
};

// The lines the element's text breaks into at its current width, gaps and font, as it prints.
// Empty text has no lines; a blank line in the middle of the text is an empty line.
TextBlock LayoutText(const ReportText &element);

// The "wrap" of an element: the texts of its lines.
QStringList WrapText(const ReportText &element);

// The height the element needs to show all its lines, gaps included.
double NeededHeight(const ReportText &element);

// The box the element occupies on the page: with auto width the box follows the text (rotated
// text: the bounding box of the rotated block), anchored at the element's top-left corner.
QRectF TextBox(const ReportText &element, const TextBlock &block);
