/*
 * Converts font heights between pixels at 96 dpi and points, and gives ReportTemplate a deep copy
 * and a lookup of its elements by name that ignores letter case.
 */
#include "cheque/report/ReportModel.h"

#include <cmath>

int PixelsToPoints(int pixels)
{
    // A height of 13 px gives 13 * 72 / 96 = 9.75, which rounds to 10 pt; 10 pt converts back to
    // 13.33, which rounds to 13 px.
    return int(std::lround(pixels * 72.0 / 96.0));
}

int PointsToPixels(int points)
{
    return int(std::lround(points * 96.0 / 72.0));
}

ReportTemplate::ReportTemplate(const ReportTemplate &other)
    : Name(other.Name), Author(other.Author), Printer(other.Printer), Page(other.Page)
{
    // Each element is copied through its own Clone, so the copy owns new elements of the same
    // kinds and shares none with the original.
    Elements.reserve(other.Elements.size());
    for (const auto &element : other.Elements)
        Elements.push_back(element->Clone());
}

ReportTemplate &ReportTemplate::operator=(const ReportTemplate &other)
{
    if (this != &other) {
        // The copy is built before anything is swapped, so if cloning throws, this template is
        // left as it was.
        ReportTemplate copy(other);
        std::swap(Name, copy.Name);
        std::swap(Author, copy.Author);
        std::swap(Printer, copy.Printer);
        std::swap(Page, copy.Page);
        std::swap(Elements, copy.Elements);
    }
    return *this;
}

ReportElement *ReportTemplate::FindObject(const QString &name) const
{
    for (const auto &element : Elements)
        if (element->Name.compare(name, Qt::CaseInsensitive) == 0)
            return element.get();
    return nullptr;
}

ReportText *ReportTemplate::FindText(const QString &name) const
{
    ReportElement *element = FindObject(name);
    return element && element->Kind() == ElementKind::Text ? static_cast<ReportText *>(element) : nullptr;
}

ReportLine *ReportTemplate::FindLine(const QString &name) const
{
    ReportElement *element = FindObject(name);
    return element && element->Kind() == ElementKind::Line ? static_cast<ReportLine *>(element) : nullptr;
}
