#pragma once

#include <QPixmap>

// The small drawings of the Options dialog: how the cheque goes into the printer, and where it
// lies on an A4 sheet. Drawn in code so that they follow no one else's artwork.
namespace OptionsPictures {

constexpr int FeedSize = 100;
constexpr int A4Size = 80;

// A leaf entering the printer's slot upright (portrait) or sideways (landscape).
QPixmap Feed(bool portrait);
// An A4 sheet in landscape with the cheque in its middle or against its right edge.
QPixmap A4(bool rightEdge);

} // namespace OptionsPictures
