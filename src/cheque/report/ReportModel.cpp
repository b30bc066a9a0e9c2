#include "cheque/report/ReportModel.h"

#include <cmath>

int PixelsToPoints(int pixels) { return int(std::lround(pixels * 72.0 / 96.0)); }

int PointsToPixels(int points) { return int(std::lround(points * 96.0 / 72.0)); }

TReport::TReport(const TReport &other)
    : Name(other.Name), Author(other.Author), Printer(other.Printer), Page(other.Page)
{
    Elements.reserve(other.Elements.size());
    for (const auto &element : other.Elements)
        Elements.push_back(element->Clone());
}

TReport &TReport::operator=(const TReport &other)
{
    if (this != &other) {
        TReport copy(other);
        std::swap(Name, copy.Name);
        std::swap(Author, copy.Author);
        std::swap(Printer, copy.Printer);
        std::swap(Page, copy.Page);
        std::swap(Elements, copy.Elements);
    }
    return *this;
}

TReportElement *TReport::FindObject(const QString &name) const
{
    for (const auto &element : Elements)
        if (element->Name.compare(name, Qt::CaseInsensitive) == 0)
            return element.get();
    return nullptr;
}

TReportText *TReport::FindText(const QString &name) const
{
    TReportElement *element = FindObject(name);
    return element && element->Kind() == TElementKind::Text ? static_cast<TReportText *>(element) : nullptr;
}

TReportLine *TReport::FindLine(const QString &name) const
{
    TReportElement *element = FindObject(name);
    return element && element->Kind() == TElementKind::Line ? static_cast<TReportLine *>(element) : nullptr;
}
