#pragma once

#include "cheque/ChequeRequest.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class TdmReportBase;

// One cheque of a batch file, checked and ready to print: the request and where it came from.
struct BatchCheque : ChequeRequest
{
    int Row = 0;  // the row of the file; the heading is row 1
    QString Bank; // the bank's name as the file gives it; may be empty when an account is given
    // The account the cheque is printed from and recorded in; empty when none. Its ID is set when
    // the accounts are checked (BatchAccounts.h).
    QString AccountNumber;
    int64_t AccountId = 0;
    std::optional<QString> Leaf; // the leaf the file chooses; none: the account's next free one
};

// One thing wrong with a batch file. Row 0 is the file as a whole; an empty column, the row.
struct BatchError
{
    int Row = 0;
    QString Column;
    QString What;

    // "column: what", or what alone for the row as a whole.
    QString Detail() const;
    // "Row N: column: what", or what alone for the whole file.
    QString Text() const;
};

// A batch file as read: the cheques of the rows that are right, in file order, and everything wrong.
struct BatchFile
{
    std::vector<BatchCheque> Cheques;
    std::vector<BatchError> Errors;

    QStringList ErrorTexts() const;
};

// Reads a tab-separated batch file (heading line, byte-order marks, quoting as the payee import)
// and checks every row against the bank catalogue and the amount, date and crossing rules, and
// the form of a leaf. Whether an account exists, its bank and leaves is judged with the data file
// afterwards (BatchAccounts.h).
// Bad input never throws: it ends up in Errors.
BatchFile ReadBatchFile(const QString &fileName, const TdmReportBase &catalogue);
