#pragma once

#include "batch/BatchFile.h"
#include "batch/BatchRun.h"
#include "data/Account.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

class AccountList;
class ChequeRegister;
class TdmMain;
class TdmReportBase;
class TVTOptions;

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

// The first row without an Account, whose cheque a resumed run could not tell recorded or not;
// 0 when every row has one.
int RowWithoutAccount(const BatchFile &file);

// Everything a run of the file does with the data file before it prints, in order:
// FindBatchAccounts; with resume, only the rows NotYetRecorded stay; then CheckBatchLeaves on the
// day today. The accounts of the rows, by ID.
QHash<int64_t, Account> CheckBatchAccounts(BatchFile &file, const QString &fileName, TdmMain &main,
                                           const TdmReportBase &catalogue, bool resume, const QDate &today);

// Runs print (a PrintBatch or PrintBatchToPdf of the file's cheques with the control it is given)
// with the control's Preparing and Sent set: each cheque of an account prints with the account's
// options in place of those in options, which has them back afterwards, and the cheques of
// accounts handed to Sent are recorded in the register in one transaction, with their BatchRemark.
// The outcome counts them in Recorded.
BatchOutcome PrintRecorded(TdmMain &main, TVTOptions &options, const QHash<int64_t, Account> &accounts,
                           const QString &fileName, BatchControl control,
                           const std::function<BatchOutcome(const BatchControl &control)> &print);

// "Recorded N cheques in the register."
QString RecordedText(int recorded);
