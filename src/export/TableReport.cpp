#include "export/TableReport.h"

#include "common/Error.h"
#include "data/FileSafety.h"

#include <QDir>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr int Resolution = 300; // dots per inch of the layout below
constexpr int Gap = 40;         // between columns, in dots
constexpr double BodyPoints = 8.5;

// Column widths in dots that fit the page: each column as wide as its widest text, and the
// widest columns narrowed in turn while the table is wider than the page.
QVector<int> ColumnWidths(const TableReport &report, const QFontMetricsF &body, const QFontMetricsF &bold,
                          int pageWidth)
{
    const int columns = int(report.Headings.size());
    // A little over the text's width, so that eliding at the width never cuts a text that fits.
    const auto width = [](const QFontMetricsF &metrics, const QString &text) {
        return int(std::ceil(metrics.horizontalAdvance(text))) + 4;
    };
    QVector<int> widths(columns, 0);
    for (int column = 0; column < columns; ++column)
        widths[column] = width(bold, report.Headings.at(column));
    for (const QStringList &row : report.Rows)
        for (int column = 0; column < columns && column < row.size(); ++column)
            widths[column] = std::max(widths[column], width(body, row.at(column)));
    const int room = pageWidth - Gap * (columns - 1);
    while (std::accumulate(widths.begin(), widths.end(), 0) > room) {
        const auto widest = std::max_element(widths.begin(), widths.end());
        const int excess = std::accumulate(widths.begin(), widths.end(), 0) - room;
        int second = 0;
        for (auto width = widths.begin(); width != widths.end(); ++width)
            if (width != widest)
                second = std::max(second, *width);
        // Down to the next widest column, or by the whole excess when that is less.
        const int narrowest = int(body.averageCharWidth() * 4);
        *widest = std::max(std::max(second, *widest - excess), narrowest);
        if (*widest == second && second <= narrowest)
            break;
    }
    return widths;
}

class TablePainter
{
public:
    TablePainter(const TableReport &report, QPdfWriter &writer, QPainter &painter)
        : report(report), writer(writer), painter(painter)
    {
        bodyFont = painter.font();
        bodyFont.setPointSizeF(BodyPoints);
        // No ligatures where a script does not need them: the text read back from the file is the
        // text of the rows, "fi" and all.
        bodyFont.setStyleStrategy(QFont::PreferNoShaping);
        headingFont = bodyFont;
        headingFont.setBold(true);
        titleFont = headingFont;
        titleFont.setPointSizeF(BodyPoints * 1.6);
        const QFontMetricsF body(bodyFont, &writer);
        lineHeight = int(body.height() * 1.2);
        widths = ColumnWidths(report, body, QFontMetricsF(headingFont, &writer), writer.width());
        titleHeight = QFontMetrics(titleFont, &writer).height() + 2 * lineHeight;
        rowsPerPage = std::max(1, (writer.height() - titleHeight - 3 * lineHeight) / lineHeight);
        // The closing lines go after the last row, on a page of their own when it is full.
        const int rows = int(report.Rows.size());
        const int lastPageRows = rows % rowsPerPage == 0 && rows > 0 ? rowsPerPage : rows % rowsPerPage;
        const bool closingFits = lastPageRows + 1 + report.Closing.size() <= rowsPerPage;
        pages = std::max(1, (rows + rowsPerPage - 1) / rowsPerPage) + (closingFits || rows == 0 ? 0 : 1);
    }

    void Paint()
    {
        int next = 0;
        for (int page = 1; page <= pages; ++page) {
            if (page > 1 && !writer.newPage())
                throw Error(QStringLiteral("Page %1 of the report cannot be started.").arg(page));
            int y = PaintTop();
            for (int line = 0; line < rowsPerPage && next < report.Rows.size(); ++line, ++next)
                y = PaintRow(report.Rows.at(next), y, bodyFont);
            if (page == pages) {
                y += lineHeight;
                painter.setFont(headingFont);
                for (const QString &closing : report.Closing) {
                    painter.drawText(QRect(0, y, writer.width(), lineHeight),
                                     Qt::AlignLeft | Qt::AlignVCenter, closing);
                    y += lineHeight;
                }
            }
            painter.setFont(bodyFont);
            painter.drawText(QRect(0, writer.height() - lineHeight, writer.width(), lineHeight),
                             Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("Page %1 of %2").arg(page).arg(pages));
        }
    }

private:
    // The title, the subtitle and the headings with a rule under them; the height used.
    int PaintTop()
    {
        painter.setFont(titleFont);
        const int titleLine = QFontMetrics(titleFont, &writer).height();
        painter.drawText(QRect(0, 0, writer.width(), titleLine), Qt::AlignLeft | Qt::AlignVCenter,
                         report.Title);
        painter.setFont(bodyFont);
        painter.drawText(QRect(0, titleLine, writer.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         report.Subtitle);
        int y = PaintRow(report.Headings, titleHeight, headingFont);
        painter.drawLine(0, y, writer.width(), y);
        return y + lineHeight / 4;
    }

    int PaintRow(const QStringList &cells, int y, const QFont &font)
    {
        painter.setFont(font);
        const QFontMetricsF metrics(font, &writer);
        int x = 0;
        for (int column = 0; column < widths.size(); ++column) {
            const QString text = metrics.elidedText(cells.value(column), Qt::ElideRight, widths.at(column));
            const bool right = report.RightAligned.value(column, false);
            painter.drawText(QRect(x, y, widths.at(column), lineHeight),
                             (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
            x += widths.at(column) + Gap;
        }
        return y + lineHeight;
    }

    const TableReport &report;
    QPdfWriter &writer;
    QPainter &painter;
    QFont bodyFont, headingFont, titleFont;
    QVector<int> widths;
    int lineHeight = 0;
    int titleHeight = 0;
    int rowsPerPage = 1;
    int pages = 1;
};

} // namespace

void WriteTableReport(const TableReport &report, const QString &path)
{
    FileSafety::WriteReplacing(path, [&](const QString &part) {
        QPdfWriter writer(part);
        writer.setResolution(Resolution);
        writer.setTitle(report.Title);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer))
            throw Error(QStringLiteral("%1 cannot be written.").arg(QDir::toNativeSeparators(path)));
        TablePainter(report, writer, painter).Paint();
        if (!painter.end())
            throw Error(QStringLiteral("%1 cannot be written.").arg(QDir::toNativeSeparators(path)));
    });
}
