/*
 * Builds the Positive Pay sheet from an account and its selected cheques, and names the codes a
 * full report would lack. PositivePaySheet writes six cells for each cheque, or ten when full. The
 * four extra cells come from the account, so they repeat on every row. FullReportProblem checks
 * exactly those four fields, so a full sheet built after it passes has none of them empty.
 */
#include "export/PositivePaySheet.h"

#include "amount/AmountFigures.h"

Sheet PositivePaySheet(const Account &account, const QVector<PositivePayCheque> &cheques, bool full)
{
    Sheet sheet;
    sheet.Name = QStringLiteral("Positive Pay");
    sheet.Headings = QStringList{QStringLiteral("Serial Number"), QStringLiteral("Account Number"),
                                 QStringLiteral("Cheque Number"), QStringLiteral("Cheque Date"),
                                 QStringLiteral("Cheque Amount"), QStringLiteral("Beneficiary Name")};
    if (full)
        sheet.Headings << QStringLiteral("MICR Code") << QStringLiteral("Transaction Code")
                       << QStringLiteral("Short Account Number") << QStringLiteral("IFSC");
    // The serial starts at 1 for each sheet and follows the order of cheques, not the cheque
    // numbers.
    int serial = 0;
    for (const PositivePayCheque &cheque : cheques) {
        QVector<SheetCell> row = {
            {QString::number(++serial), SheetCell::Count},
            {account.Number, SheetCell::Text},
            {cheque.Number, SheetCell::Text},
            // Text, not a date cell: what the bank reads is the text the file shows.
            {cheque.Date.toString(QStringLiteral("dd-MM-yyyy")), SheetCell::Text},
            {PlainAmount(cheque.Amount), SheetCell::Amount},
            {cheque.Payee, SheetCell::Text},
        };
        // The extra cells are appended in the same order as the extra headings, which keeps cells
        // and headings aligned.
        if (full)
            row << SheetCell{account.Micr, SheetCell::Text}
                << SheetCell{account.TransactionCode, SheetCell::Text}
                << SheetCell{account.ShortNumber, SheetCell::Text}
                << SheetCell{account.Ifsc, SheetCell::Text};
        sheet.Rows.append(row);
    }
    return sheet;
}

QString FullReportProblem(const Account &account)
{
    QStringList missing;
    if (account.Micr.isEmpty())
        missing << QStringLiteral("MICR code");
    if (account.TransactionCode.isEmpty())
        missing << QStringLiteral("transaction code");
    if (account.ShortNumber.isEmpty())
        missing << QStringLiteral("short account number");
    if (account.Ifsc.isEmpty())
        missing << QStringLiteral("IFSC");
    if (missing.isEmpty())
        return {};
    // For example, an account lacking MICR and IFSC gives "has no MICR code, IFSC ... add them",
    // while a single lack gives "it".
    return QStringLiteral(
               "The account %1 has no %2, which the full report needs: add %3 to the account first.")
        .arg(account.Number, missing.join(QStringLiteral(", ")),
             missing.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}
