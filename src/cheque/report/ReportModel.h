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
class ReportError : public Error
{
public:
    using Error::Error;
};

enum class ElementKind
{
    Text,
    Line,
    Picture
};
enum class HorizontalAlignment
{
    Left,
    Right,
    Center,
    Justify
};
enum class VerticalAlignment
{
    Top,
    Center,
    Bottom
};
enum class PageOrientation
{
    Portrait,
    Landscape
};

// Font sizes change in whole points: h px is round(h * 72 / 96) pt, s pt is round(s * 96 / 72) px.
int PixelsToPoints(int pixels);
int PointsToPixels(int points);

class ReportElement
{
public:
    virtual ~ReportElement() = default;
    virtual ElementKind Kind() const = 0;
    virtual std::unique_ptr<ReportElement> Clone() const = 0;

    QString Name;
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0; // a line may have a negative height
    bool Visible = true;
    bool Printable = true; // false: only for the designer, never on paper
    int32_t Tag = 0;
};

struct ReportFont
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

class ReportText : public ReportElement
{
public:
    ElementKind Kind() const override { return ElementKind::Text; }
    std::unique_ptr<ReportElement> Clone() const override { return std::make_unique<ReportText>(*this); }

    int FontSize() const { return PixelsToPoints(Font.Height); }
    void SetFontSize(int points) { Font.Height = PointsToPixels(points); }

    QString Text;
    ReportFont Font;
    HorizontalAlignment HAlign = HorizontalAlignment::Left;
    VerticalAlignment VAlign = VerticalAlignment::Top;
    bool WordWrap = true;
    double LineSpacing = 2;
    double GapX = 2;
    double GapY = 1;
    double Rotation = 0; // degrees, counter-clockwise
    bool AutoWidth = false;
    bool RightToLeft = false;
    bool Clipped = true;
};

class ReportLine : public ReportElement
{
public:
    ElementKind Kind() const override { return ElementKind::Line; }
    std::unique_ptr<ReportElement> Clone() const override { return std::make_unique<ReportLine>(*this); }

    bool Diagonal = false;
};

class ReportPicture : public ReportElement
{
public:
    ElementKind Kind() const override { return ElementKind::Picture; }
    std::unique_ptr<ReportElement> Clone() const override { return std::make_unique<ReportPicture>(*this); }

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

struct ReportPage
{
    QString Name = QStringLiteral("Page1");
    int PaperSize = 9;  // 9: A4; 256: a custom size
    double Width = 297; // millimetres of the drawing area, as the layout lies on it
    double Height = 210;
    PageOrientation Orientation = PageOrientation::Landscape;
    double MarginLeft = 0;
    double MarginTop = 0;
    double MarginRight = 0;
    double MarginBottom = 0;
};

class ReportTemplate
{
public:
    ReportTemplate() = default;
    ReportTemplate(const ReportTemplate &other);
    ReportTemplate &operator=(const ReportTemplate &other);

    // The element with this name, letter case ignored; null when there is none.
    ReportElement *FindObject(const QString &name) const;
    // The same, only when it is a text element.
    ReportText *FindText(const QString &name) const;
    ReportLine *FindLine(const QString &name) const;

    QString Name;
    QString Author;
    QString Printer = QStringLiteral("Default");
    ReportPage Page;
    std::vector<std::unique_ptr<ReportElement>> Elements; // drawing order
};
