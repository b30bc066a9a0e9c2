#pragma once

#include <QString>
#include <QStringList>

// One cell of a comma-separated file as RFC 4180 writes it, quoted when it holds a comma, a quote
// or a line break. A text that a spreadsheet would read as a formula (beginning with =, +, -, @,
// a tab or a carriage return) gets a leading apostrophe first, so opening the file never runs it.
QString CsvCell(const QString &text);

// The cells as one line of the file, ended by CR LF.
QString CsvLine(const QStringList &cells);
