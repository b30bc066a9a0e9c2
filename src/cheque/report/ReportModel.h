#pragma once

#include "common/Error.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

// The in-memory form of a layout template: one page of named text, line and picture elements.
// Positions and sizes are report units of 1/96 inch; font heights are whole pixels at 96 dpi.

inline constexpr double UnitsPerMm = 3.77953;

// A failure of the report engine: a template that does not load, a page that cannot be printed.
class TReportError : public Error
{
public:
    using Error::Error;
};

enum class TElementKind { Text, Line, Picture };
enum class THAlign { Left, Right, Center, Justify };
enum class TVAlign { Top, Center, Bottom };
enum class TPageOrientation { Portrait, Landscape };

// Font sizes change in whole points: h px is round(h * 72 / 96) pt, s pt is round(s * 96 / 72) px.
int PixelsToPoints(int pixels);
int PointsToPixels(int points);

class TReportElement
{
public:
    virtual ~TReportElement() = default;
    virtual TElementKind Kind() const = 0;
    virtual std::unique_ptr<TReportElement> Clone() const = 0;

    QString Name;
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0; // a line may have a negative height
    bool Visible = true;
    bool Printable = true; // false: only for the designer, never on paper
    int32_t Tag = 0;
};

struct TReportFont
{
    QString Name = QStringLiteral("Arial");
    int Height = 13; // pixels at 96 dpi
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    QColor Color = Qt::black;
    int Charset = 1;
};

class TReportText : public TReportElement
{
public:
    TElementKind Kind() const override { return TElementKind::Text; }
    std::unique_ptr<TReportElement> Clone() const override { return std::make_unique<TReportText>(*this); }

    int FontSize() const { return PixelsToPoints(Font.Height); }
    void SetFontSize(int points) { Font.Height = PointsToPixels(points); }

    QString Text;
    TReportFont Font;
    THAlign HAlign = THAlign::Left;
    TVAlign VAlign = TVAlign::Top;
    bool WordWrap = true;
    double LineSpacing = 2;
    double GapX = 2;
    double GapY = 1;
    double Rotation = 0; // degrees, counter-clockwise
    bool AutoWidth = false;
    bool RightToLeft = false;
    bool Clipped = true;
};

class TReportLine : public TReportElement
{
public:
    TElementKind Kind() const override { return TElementKind::Line; }
    std::unique_ptr<TReportElement> Clone() const override { return std::make_unique<TReportLine>(*this); }

    bool Diagonal = false;
};

class TReportPicture : public TReportElement
{
public:
    TElementKind Kind() const override { return TElementKind::Picture; }
    std::unique_ptr<TReportElement> Clone() const override { return std::make_unique<TReportPicture>(*this); }

    QString ImagePath;
    QImage Image;
    bool AutoSize = false;
    bool Center = false;
    bool KeepAspectRatio = false;
    bool Stretched = false;
    bool HighQuality = false;
    bool Transparent = false;
    QColor TransparentColor = Qt::white;
};

struct TReportPage
{
    QString Name = QStringLiteral("Page1");
    int PaperSize = 9;  // 9: A4; 256: a custom size
    double Width = 297; // millimetres of the drawing area, as the layout lies on it
    double Height = 210;
    TPageOrientation Orientation = TPageOrientation::Landscape;
    double MarginLeft = 0;
    double MarginTop = 0;
    double MarginRight = 0;
    double MarginBottom = 0;
};

class TReport
{
public:
    TReport() = default;
    TReport(const TReport &other);
    TReport &operator=(const TReport &other);

    // The element with this name, letter case ignored; null when there is none.
    TReportElement *FindObject(const QString &name) const;
    // The same, only when it is a text element.
    TReportText *FindText(const QString &name) const;
    TReportLine *FindLine(const QString &name) const;

    QString Name;
    QString Author;
    QString Printer = QStringLiteral("Default");
    TReportPage Page;
    std::vector<std::unique_ptr<TReportElement>> Elements; // drawing order
};
