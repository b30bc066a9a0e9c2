#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// A table as a printed report: a title and a subtitle over the rows, the headings again at the top
// of every page, closing lines (totals) after the last row, and "Page N of M" at each page's foot.
struct TableReport
{
    QString Title;
    QString Subtitle;
    QStringList Headings;
    QVector<bool> RightAligned; // by column; a column not listed is left-aligned
    QVector<QStringList> Rows;
    QStringList Closing;
};

// Writes the report as a PDF of A4 landscape pages into the file at path, replacing it: under a
// temporary name, renamed once complete. A cell too wide for its column is shortened with "…".
// An Error when the file cannot be written.
void WriteTableReport(const TableReport &report, const QString &path);
