#pragma once

#include "batch/BatchFile.h"
#include "data/Account.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <vector>

class AccountList;
class ChequeRegister;
class TdmReportBase;

// The rows of a batch file that are printed from an account, judged with the data file in two
// steps; each row that does not pass is moved into the file's errors.
// First the accounts: the account must be listed and a Bank given beside it must be its bank. Each
// row that passes takes the account's ID, bank and layout. The accounts of the rows, by ID.
QHash<int64_t, Account> FindBatchAccounts(BatchFile &file, AccountList &accounts,
                                          const TdmReportBase &catalogue);
// Then what is to be printed: the cheque date must be one the bank can still pay, a given leaf
// one of the account's books that no register row and no other row of the file uses, and the
// account must have a free leaf for every row.
void CheckBatchLeaves(BatchFile &file, const QHash<int64_t, Account> &found, AccountList &accounts,
                      ChequeRegister &chequeRegister, const QDate &today);

// The remark a batch row's cheque is recorded with: the file's name and the row. With the
// account, payee, amount and date it tells that the row was printed and recorded.
QString BatchRemark(const QString &fileName, int row);

// The cheques of the file whose rows are not yet recorded in the register by an earlier run of
// the same file: a row counts as recorded when its account has a row (void or not) with its
// remark, payee, amount and cheque date.
std::vector<BatchCheque> NotYetRecorded(const std::vector<BatchCheque> &cheques,
                                        ChequeRegister &chequeRegister, const QString &fileName);
