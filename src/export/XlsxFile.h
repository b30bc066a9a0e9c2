#pragma once

#include "export/Sheet.h"

#include <QString>

// Writes the sheet as the one worksheet of an Excel workbook (.xlsx) at path, replacing what the
// file held: the headings in bold, text cells as text (so that a spreadsheet keeps their leading
// zeros and never reads them as a formula), counts and amounts as numbers, amounts shown with two
// decimals. An Error when it cannot.
void WriteXlsx(const Sheet &sheet, const QString &path);
