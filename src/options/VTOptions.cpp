#include "options/VTOptions.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <cmath>

TVTOptions Options;

void TVTOptions::SetFontName(const QString &value)
{
    if (value == FFontName)
        return;
    FFontName = value;
    FFontTextHeight = MeasureTextHeight(value);
    FFontHeightExcess = FFontTextHeight - ReferenceTextHeight;
}

int32_t TVTOptions::EffectiveOffsetX() const
{
    return (FAccountOffsetX != 0 || FAccountOffsetY != 0) ? FAccountOffsetX : FPrinterOffsetX;
}

int32_t TVTOptions::EffectiveOffsetY() const
{
    return (FAccountOffsetX != 0 || FAccountOffsetY != 0) ? FAccountOffsetY : FPrinterOffsetY;
}

int32_t TVTOptions::EffectiveWidthExt() const
{
    return FAccountWidthExt != 0 ? FAccountWidthExt : FPrinterWidthExt;
}

int32_t TVTOptions::MeasureTextHeight(const QString &fontName)
{
    // A QImage is 96 dpi unless told otherwise, so pixels here are report pixels. Design metrics
    // (no hinting) keep the figure the same on every platform and screen.
    QImage image(1, 1, QImage::Format_RGB32);
    QFont font(fontName);
    font.setPixelSize(MeasurePixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font, &image);
    return static_cast<int32_t>(std::ceil(metrics.ascent() + metrics.descent()));
}
