#include "cli/PositivePayCommand.h"

#include "cli/AccountArgs.h"
#include "cli/CliCommands.h"
#include "cli/DataCommands.h"
#include "common/Error.h"
#include "data/AccountList.h"
#include "export/PositivePayExport.h"
#include "export/PositivePaySheet.h"

#include <QDir>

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

namespace {

// The date an option gives, or null when it is not given; an Error when it is not a date.
QDate DateOption(const ParsedArgs &args, const char *name)
{
    if (!args.Has(name))
        return {};
    if (const QString problem = DateArgProblem(args.Value(name)); !problem.isEmpty())
        throw Error(QStringLiteral("--%1 %2").arg(QLatin1String(name), problem));
    return DateArg(args.Value(name));
}

} // namespace

int RunPositivePay(const ParsedArgs &args, QTextStream &out, QTextStream &err)
{
    auto usage = [&](const QString &message) {
        err << "vtcheque pps: " << OneLine(message) << "\n";
        return int(CliUsage);
    };
    if (!args.Has("account"))
        return usage(QStringLiteral("--account is required"));
    if (!args.Has("out"))
        return usage(QStringLiteral("--out is required"));
    const QString fileName = args.Value("out");
    if (const QString problem = PositivePayFileProblem(fileName); !problem.isEmpty())
        return usage(problem);
    PositivePaySelection selection;
    selection.All = args.Has("all");
    try {
        selection.From = DateOption(args, "from");
        selection.To = DateOption(args, "to");
    } catch (const Error &e) {
        return usage(e.Message());
    }
    if (!selection.From.isNull() && !selection.To.isNull() && selection.From > selection.To)
        return usage(QStringLiteral("--from is after --to"));

    int status = CliOk;
    std::unique_ptr<Store> store = OpenStore(err, "pps", status);
    if (!store)
        return status;
    try {
        const std::optional<Account> account = AccountList(store->main).Find(args.Value("account"));
        if (!account)
            return usage(QStringLiteral("no account is numbered \"%1\"").arg(args.Value("account")));
        if (args.Has("full"))
            if (const QString problem = FullReportProblem(*account); !problem.isEmpty())
                return usage(problem);
        const int exported = ExportPositivePay(store->main, *account, selection, fileName, args.Has("full"));
        if (exported == 0)
            out << "No cheque of account " << account->Number
                << " is left to report for Positive Pay; no file was written.\n";
        else
            out << "Reported " << exported << (exported == 1 ? " cheque" : " cheques") << " of account "
                << account->Number << " in " << QDir::toNativeSeparators(fileName) << ".\n";
    } catch (const Error &e) {
        err << "vtcheque pps: " << OneLine(e.Message()) << "\n";
        return CliFailed;
    }
    return CliOk;
}
