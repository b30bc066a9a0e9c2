/*
 * Lays out register rows as text cells and as a sheet. RegisterCells gives one string for each
 * RegisterColumns entry, with CrossingCaption turning a cheque's crossing index into a caption.
 * RegisterSheet wraps each list into SheetCells and marks only the amount column as an Amount, so
 * a workbook keeps it as a number.
 */
#include "export/RegisterSheet.h"

#include "amount/AmountFigures.h"
#include "cheque/ExtraOptions.h"

#include <iterator>

namespace {

// This is the index of "Amount" in RegisterColumns. It must move with that column, or a workbook
// would store the wrong column as a number.
constexpr int AmountColumn = 4;

} // namespace

const QStringList RegisterColumns = {
    QStringLiteral("Account"), QStringLiteral("Date"),    QStringLiteral("Leaf"),
    QStringLiteral("Payee"),   QStringLiteral("Amount"),  QStringLiteral("Crossing"),
    QStringLiteral("Status"),  QStringLiteral("Cleared"), QStringLiteral("Positive Pay"),
    QStringLiteral("Remark"),
};

QString CrossingCaption(const RegisterRow &row)
{
    // Any index outside CrossingCaptions, negative or too large, gives an empty caption instead of
    // an out-of-range read.
    const bool known = row.Crossing >= 0 && row.Crossing < int(std::size(CrossingCaptions));
    return row.Kind == RowKind::Cheque && known ? QLatin1String(CrossingCaptions[row.Crossing]) : QString();
}

QStringList RegisterCells(const RegisterRow &row, const QString &accountNumber, const QDate &today)
{
    const QString number = row.Kind == RowKind::Deposit      ? QStringLiteral("DEPOSIT")
                           : row.Kind == RowKind::Withdrawal ? QStringLiteral("WITHDRAWAL")
                                                             : row.Leaf;
    return {accountNumber,
            row.Date.toString(Qt::ISODate),
            number,
            row.Payee,
            PlainAmount(row.Amount),
            CrossingCaption(row),
            StatusName(StatusOf(row, today)),
            row.Cleared.toString(Qt::ISODate),
            row.PositivePayExported.toString(Qt::ISODate),
            row.Remark};
}

Sheet RegisterSheet(const QVector<RegisterRow> &rows, const QHash<int64_t, QString> &accountNumbers,
                    const QDate &today)
{
    Sheet sheet;
    sheet.Name = QStringLiteral("Register");
    sheet.Headings = RegisterColumns;
    sheet.Rows.reserve(rows.size());
    for (const RegisterRow &row : rows) {
        // An account missing from accountNumbers gives an empty account cell, which is
        // QHash::value's default.
        const QStringList cells = RegisterCells(row, accountNumbers.value(row.AccountId), today);
        QVector<SheetCell> sheetRow;
        sheetRow.reserve(cells.size());
        for (int column = 0; column < cells.size(); ++column)
            sheetRow.append({cells.at(column), column == AmountColumn ? SheetCell::Amount : SheetCell::Text});
        sheet.Rows.append(sheetRow);
    }
    return sheet;
}
