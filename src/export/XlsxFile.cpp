/*
 * Writes a Sheet as a workbook with one worksheet, using libxlsxwriter. WriteXlsx puts the
 * headings in bold on row 0 and each sheet row below them: Text cells as strings, Count and Amount
 * cells as numbers. It then sizes the columns with SetWidths and closes the workbook, which is
 * when the file is saved. Any library error becomes an Error through Unwritable.
 */
#include "export/XlsxFile.h"

#include "common/Error.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <xlsxwriter.h>

namespace {

QString Unwritable(const QString &path, lxw_error error)
{
    return QStringLiteral("%1 cannot be written: %2.")
        .arg(QDir::toNativeSeparators(path), QString::fromUtf8(lxw_strerror(error)));
}

// Wide enough for the longest value of each column, within reason.
void SetWidths(lxw_worksheet *worksheet, const Sheet &sheet)
{
    for (int column = 0; column < sheet.Headings.size(); ++column) {
        // Widths count the value's characters, capped at 60, plus 2 of padding. For example, a
        // 75-character payee gives a width of 62.
        qsizetype widest = sheet.Headings.at(column).size();
        for (const QVector<SheetCell> &row : sheet.Rows)
            widest = std::max(widest, row.value(column).Value.size());
        worksheet_set_column(worksheet, lxw_col_t(column), lxw_col_t(column),
                             double(std::min<qsizetype>(widest, 60) + 2), nullptr);
    }
}

} // namespace

void WriteXlsx(const Sheet &sheet, const QString &path)
{
    lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
    if (!workbook)
        throw Error(QStringLiteral("%1 cannot be written.").arg(QDir::toNativeSeparators(path)));
    lxw_worksheet *worksheet = workbook_add_worksheet(workbook, sheet.Name.toUtf8().constData());
    lxw_format *heading = workbook_add_format(workbook);
    format_set_bold(heading);
    lxw_format *amount = workbook_add_format(workbook);
    format_set_num_format(amount, "0.00");

    // A null worksheet counts as an allocation failure, so the loops below never run and the
    // workbook is freed before any write.
    lxw_error error = worksheet ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (int column = 0; error == LXW_NO_ERROR && column < sheet.Headings.size(); ++column)
        error = worksheet_write_string(worksheet, 0, lxw_col_t(column),
                                       sheet.Headings.at(column).toUtf8().constData(), heading);
    for (int row = 0; error == LXW_NO_ERROR && row < sheet.Rows.size(); ++row) {
        const QVector<SheetCell> &cells = sheet.Rows.at(row);
        for (int column = 0; error == LXW_NO_ERROR && column < cells.size(); ++column) {
            const SheetCell &cell = cells.at(column);
            const lxw_row_t r = lxw_row_t(row + 1); // below the headings
            const lxw_col_t c = lxw_col_t(column);
            if (cell.CellKind == SheetCell::Text)
                error = worksheet_write_string(worksheet, r, c, cell.Value.toUtf8().constData(), nullptr);
            else
                error = worksheet_write_number(worksheet, r, c, cell.Value.toDouble(),
                                               cell.CellKind == SheetCell::Amount ? amount : nullptr);
        }
    }
    if (error != LXW_NO_ERROR) {
        // The workbook is freed without workbook_close, the call that saves, and the caller gets
        // the library's error text.
        lxw_workbook_free(workbook);
        throw Error(Unwritable(path, error));
    }
    SetWidths(worksheet, sheet);
    // Writes the file and frees the workbook, whatever the outcome.
    error = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
        throw Error(Unwritable(path, error));
}
