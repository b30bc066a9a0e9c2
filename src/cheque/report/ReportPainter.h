#pragma once

#include "cheque/report/ReportModel.h"

#include <QPainter>

// Draws the report's page with a painter whose unit is one report unit (1/96 inch) from the
// paper's top-left corner. Invisible elements and elements not meant for paper are skipped.
void PaintReport(const ReportTemplate &report, QPainter &painter);

// Draws one element, whatever its flags say.
void PaintElement(const ReportElement &element, QPainter &painter);

// Where a rotated text element's block lies: the transform from the block's own frame (x along
// the text, y down across the lines, origin at the block's top-left, gaps included) to the page.
// The rotated block's bounding box sits at the element's top-left corner.
QTransform RotatedTextTransform(const ReportText &element, double blockWidth, double blockHeight);
