/*
 * Writes an account's Positive Pay report to a CSV or XLSX file. RunPositivePay first checks what
 * the arguments alone allow: the required options, the file name, each date and their order. Then
 * it opens the store, finds the account and checks that a --full report is possible for it.
 * ExportPositivePay selects, writes and marks the cheques, and its count decides the message on
 * out.
 */
#include "cli/PositivePayCommand.h"

#include "cli/AccountArgs.h"
#include "cli/CliCommands.h"
#include "cli/DataCommands.h"
#include "common/Error.h"
#include "data/AccountList.h"
#include "export/PositivePayExport.h"
#include "export/PositivePaySheet.h"

#include <QDir>

// No positionals; --all and --full are flags, and the other four take a value.
const CommandSyntax PositivePaySyntax = {
    {"all", "full"},
    {"account", "from", "to", "out"},
    0,
    "Usage: vtcheque pps --account NUMBER [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--all] [--full]\n"
    "                    --out FILE.csv|FILE.xlsx\n"
    "Writes the Positive Pay report of the account's cheques for its bank and marks them as\n"
    "reported: the cheques that are not void, at or above the account's Positive Pay\n"
    "threshold and not reported before.\n"
    "  --account NUMBER  the account, by its number\n"
    "  --from, --to      only cheques dated within these days (both included)\n"
    "  --all             every cheque of the days that is not void, whatever its amount and\n"
    "                    whether it was reported before\n"
    "  --full            add the MICR code, transaction code, short account number and IFSC\n"
    "  --out FILE        a new file; .csv or .xlsx chooses the format\n"
    "With no cheque to report, no file is written (status 0).\n",
};

int RunPositivePay(const ParsedArgs &args, QTextStream &out, QTextStream &err)
{
    // The message passes through OneLine because the problems come from helper functions and may
    // contain line breaks.
    auto usage = [&](const QString &message) {
        err << "vtcheque pps: " << OneLine(message) << "\n";
        return int(CliUsage);
    };
    if (!args.Has("account"))
        return usage(QStringLiteral("--account is required"));
    if (!args.Has("out"))
        return usage(QStringLiteral("--out is required"));
    const QString fileName = args.Value("out");
    // The file name is checked before anything is read or opened.
    if (const QString problem = PositivePayFileProblem(fileName); !problem.isEmpty())
        return usage(problem);
    PositivePaySelection selection;
    selection.All = args.Has("all");
    // Each given date is checked before DateArg converts it. The message names the option, such as
    // "--to" followed by the problem.
    for (const char *name : {"from", "to"})
        if (args.Has(name))
            if (const QString problem = DateArgProblem(args.Value(name)); !problem.isEmpty())
                return usage(QStringLiteral("--%1 %2").arg(QLatin1String(name), problem));
    // An absent bound stays a null QDate, which the order check below skips.
    selection.From = args.Has("from") ? DateArg(args.Value("from")) : QDate();
    selection.To = args.Has("to") ? DateArg(args.Value("to")) : QDate();
    // Equal dates pass and select a single day; only From later than To is refused.
    if (!selection.From.isNull() && !selection.To.isNull() && selection.From > selection.To)
        return usage(QStringLiteral("--from is after --to"));

    int status = CliOk;
    std::unique_ptr<Store> store = OpenStore(err, "pps", status);
    if (!store)
        return status;
    try {
        AccountList accounts(store->main);
        // The account is looked up by --account in the list read from the store.
        const std::optional<Account> account = AccountArg(accounts, args);
        if (!account)
            return usage(NoSuchAccount(args));
        if (args.Has("full"))
            if (const QString problem = FullReportProblem(*account); !problem.isEmpty())
                return usage(problem);
        // With zero cheques, no file is written and the status is still CliOk.
        const int exported = ExportPositivePay(store->main, *account, selection, fileName, args.Has("full"));
        if (exported == 0)
            out << "No cheque of account " << account->Number
                << " is left to report for Positive Pay; no file was written.\n";
        else
            out << "Reported " << exported << (exported == 1 ? " cheque" : " cheques") << " of account "
                << account->Number << " in " << QDir::toNativeSeparators(fileName) << ".\n";
    } catch (const Error &e) {
        // An Error from the lookup or the export counts as failed work.
        err << "vtcheque pps: " << OneLine(e.Message()) << "\n";
        return CliFailed;
    }
    return CliOk;
}
