/*
 * Checks whether a cheque can be printed from an account, then prints it and records it in the
 * register. The account's settings apply only while the report prints.
 */
#include "register/AccountPrint.h"

#include "cheque/VTDataReportBase.h"
#include "data/AccountOptions.h"
#include "data/ChequeRegister.h"
#include "options/VTOptions.h"

QString AccountChequeProblem(ChequeRegister &chequeRegister, const Account &account,
                             const std::optional<QString> &leaf, const ChequeRequest &request,
                             const QDate &today)
{
    // The date is checked only when the request prints a date, and a date problem is reported
    // before any leaf problem.
    if (request.DateOn)
        if (const QString problem = ChequeDateProblem(request.Date, today); !problem.isEmpty())
            return problem;
    return chequeRegister.RecordProblem(account.Id, leaf);
}

std::optional<RegisterRow> PrintFromAccount(TdmReportBase &report, TVTOptions &options,
                                            ChequeRegister &chequeRegister, const Account &account,
                                            const std::optional<QString> &leaf, const ChequeRequest &request,
                                            ReportOutputTarget &output, const QString &remark,
                                            std::optional<int64_t> replaces)
{
    // The request is adapted to the account once, and that same cheque is both printed and
    // recorded.
    const ChequeRequest cheque = ForAccount(request, account);
    bool printed = false;
    {
        // The inner block limits the keeper's lifetime to the print alone, so recording runs after
        // it has ended.
        const OptionsKeeper keeper(options);
        options = AccountOptions(options, account);
        printed = report.PrintRequest(cheque, output);
    }
    // A false result means the output did not take the page, so nothing is recorded.
    if (!printed)
        return std::nullopt;
    try {
        return chequeRegister.Record(account.Id, leaf, cheque, remark, replaces);
    } catch (const Error &e) {
        // The register's message is kept after the explanation, so the user can see why recording
        // failed.
        throw PrintedNotRecordedError(
            QStringLiteral("The cheque was printed but could not be recorded in the register: %1")
                .arg(e.Message()));
    }
}
