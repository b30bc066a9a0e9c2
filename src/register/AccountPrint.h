#pragma once

#include "cheque/ChequeRequest.h"
#include "common/Error.h"
#include "data/Account.h"
#include "data/RegisterRow.h"

#include <QDate>
#include <optional>

class ChequeRegister;
class ReportOutputTarget;
class TdmReportBase;
class TVTOptions;

// The page went to the output but the register could not take the cheque: the leaf is spent and
// the user must be told so, not that nothing happened.
class PrintedNotRecordedError : public Error
{
public:
    using Error::Error;
};

// Why the cheque cannot be printed from the account on the day today: a date the bank could no
// longer pay, a leaf (none: the next free one) the account cannot use, or no free leaf left. Empty
// when it can. Asked before anything prints; recording checks the leaf again as it takes it.
QString AccountChequeProblem(ChequeRegister &chequeRegister, const Account &account,
                             const std::optional<QString> &leaf, const ChequeRequest &request,
                             const QDate &today);

// Prints the request from the account on the output and records it, in that order: the account's
// bank and layout, and its printer settings in place of those of options (the record the report
// prints with, given back as it was afterwards). The cheque is recorded on the leaf (none: the
// next free one) only once the output took the page. The row as stored; none when the user
// cancelled the output (nothing recorded). A failed print throws as printing does and records
// nothing; a print whose recording fails throws PrintedNotRecordedError. A reprint names the row
// it replaces: that row is voided in the transaction that records the new one (ChequeRegister::
// Record), so a cancelled or failed print leaves it as it was.
std::optional<RegisterRow> PrintFromAccount(TdmReportBase &report, TVTOptions &options,
                                            ChequeRegister &chequeRegister, const Account &account,
                                            const std::optional<QString> &leaf, const ChequeRequest &request,
                                            ReportOutputTarget &output, const QString &remark = QString(),
                                            std::optional<int64_t> replaces = std::nullopt);
