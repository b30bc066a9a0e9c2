#pragma once

#include "export/Sheet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// CSV as RFC 4180 lays it out, in UTF-8 without a byte-order mark: fields separated by commas,
// every record ending in CR LF.

// The field as a CSV file holds it. A text that a spreadsheet would take for a formula (it begins
// with =, +, -, @, a tab or a carriage return) gets an apostrophe first, so that it stays text; a
// field with a comma, a double quote or a line break is quoted, its quotes doubled.
QString CsvField(const QString &text);

// The fields as one record of the file, separated by commas and ended by CR LF.
QString CsvRecord(const QStringList &fields);

// The heading row and every row of the sheet, as the file's bytes.
QByteArray CsvText(const Sheet &sheet);

// Writes the sheet into the file at path, replacing what it held; an Error when it cannot.
void WriteCsv(const Sheet &sheet, const QString &path);
