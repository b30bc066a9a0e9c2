#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// One cell of a file for a spreadsheet. Its value is the text a CSV file holds; the kind says how
// a workbook keeps it.
struct SheetCell
{
    enum Kind
    {
        Text,   // kept as text, so that digits keep their leading zeros
        Count,  // a whole number
        Amount, // a number shown with two decimals
    };

    QString Value; // a Count in plain digits, an Amount with a point and two decimals
    Kind CellKind = Text;

    bool operator==(const SheetCell &) const = default;
};

// A table with a heading row, as a CSV file or one worksheet of a workbook.
struct Sheet
{
    QString Name; // of the worksheet
    QStringList Headings;
    QVector<QVector<SheetCell>> Rows;
};
