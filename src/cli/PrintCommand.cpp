#include "cli/PrintCommand.h"

#include "cheque/ChequeRequest.h"
#include "cheque/VTDataReportIN.h"
#include "cheque/report/ReportOutputTarget.h"
#include "cli/CliCommands.h"
#include "cli/DataCommands.h"
#include "cli/OutputArgs.h"
#include "common/Error.h"
#include "options/VTOptions.h"

#include <algorithm>
#include <memory>

const CommandSyntax PrintSyntax = {
    {"no-date", "rtl", "alternate"},
    {"bank", "date", "payee", "amount", "crossing", "wording", "pdf", "printer"},
    0,
    "Usage: vtcheque print --bank NAME [--date YYYY-MM-DD | --no-date] [--payee TEXT]\n"
    "                      --amount AMOUNT [--crossing 0-4] [--wording TEXT [--rtl]]\n"
    "                      [--alternate] (--pdf FILE | --printer QUEUE)\n"
    "Prints one cheque on the bank's layout.\n"
    "  --bank NAME       the bank exactly as `vtcheque banks` lists it\n"
    "  --date DATE       the cheque date (default today); --no-date leaves the boxes empty\n"
    "  --payee TEXT      the payee\n"
    "  --amount AMOUNT   the amount, up to 2,000,000,000\n"
    "  --crossing N      0 Cross A/C Payee + Or Bearer (default), 1 ... + Not Negotiable + Or Bearer,\n"
    "                    2 Cross A/C Payee, 3 Cross Only, 4 No Crossing\n"
    "  --wording TEXT    print this text instead of the amount in words; --rtl: right to left\n"
    "  --alternate       the bank's alternate layout, where it has one\n"
    "  --pdf FILE        write the cheque to a PDF file\n"
    "  --printer QUEUE   print on this printer queue, without a dialog\n",
};

namespace {

// Edit distance between two names, letter case ignored.
int Distance(const QString &a, const QString &b)
{
    const QString x = a.toLower();
    const QString y = b.toLower();
    std::vector<int> row(size_t(y.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= x.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= y.size(); ++j) {
            const int above = row[size_t(j)];
            row[size_t(j)] =
                std::min({above + 1, row[size_t(j) - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

// The catalogue names nearest to what was typed: those containing it first, then by distance.
QStringList ClosestBanks(const BankCatalogue &catalogue, const QString &typed)
{
    std::vector<std::pair<int, QString>> scored;
    for (const BankRow &row : catalogue) {
        const bool contains = row.Name.contains(typed, Qt::CaseInsensitive);
        scored.emplace_back(contains ? -1 : Distance(typed, row.Name), row.Name);
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList names;
    for (size_t i = 0; i < std::min<size_t>(3, scored.size()); ++i)
        names.append(QLatin1Char('"') + scored[i].second + QLatin1Char('"'));
    return names;
}

} // namespace

int RunPrint(const ParsedArgs &args, QTextStream &out, QTextStream &err)
{
    Q_UNUSED(out);
    auto usage = [&](const QString &message) {
        err << "vtcheque print: " << message << "\n";
        return int(CliUsage);
    };

    if (!args.Has("bank"))
        return usage(QStringLiteral("--bank is required"));
    if (!args.Has("amount"))
        return usage(QStringLiteral("--amount is required"));
    if (!HasOneOutput(args))
        return usage(OutputArgsError);
    if (args.Has("date") && args.Has("no-date"))
        return usage(QStringLiteral("--date and --no-date exclude each other"));
    if (args.Has("rtl") && !args.Has("wording"))
        return usage(QStringLiteral("--rtl applies to --wording only"));

    if (const QString problem = ChequeAmountProblem(args.Value("amount")); !problem.isEmpty())
        return usage(problem);

    QDate date = QDate::currentDate();
    if (args.Has("date")) {
        date = QDate::fromString(args.Value("date"), Qt::ISODate);
        if (!date.isValid())
            return usage(QStringLiteral("\"%1\" is not a date: use YYYY-MM-DD").arg(args.Value("date")));
    }

    int crossing = 0;
    if (args.Has("crossing")) {
        bool ok = false;
        crossing = args.Value("crossing").toInt(&ok);
        if (!ok || crossing < 0 || crossing > 4)
            return usage(QStringLiteral("--crossing takes a number from 0 to 4"));
    }

    TVTOptions options;
    int status = CliOk;
    if (!LoadStoredOptions(options, err, "print", status))
        return status;

    try {
        TdmReportIN report(options);
        const QString bank = args.Value("bank");
        // Never fall back to another bank's layout: a name must be in the catalogue exactly.
        const std::optional<int32_t> bankId = report.cdsBank().Find(bank);
        if (!bankId)
            return usage(QStringLiteral("no bank is named \"%1\"; the closest are %2")
                             .arg(bank, ClosestBanks(report.cdsBank(), bank).join(QStringLiteral(", "))));

        ChequeRequest request;
        request.BankID = *bankId;
        request.AlternateLayout = args.Has("alternate");
        request.Date = date;
        request.DateOn = !args.Has("no-date");
        request.Payee = args.Value("payee").trimmed();
        request.Amount = ParseMoney(args.Value("amount"));
        request.Crossing = crossing;
        if (args.Has("wording")) {
            request.Wording = ChequeRequest::WordingMode::UserInput;
            request.TypedWording = OneLineWording(args.Value("wording"));
            request.LeftToRight = !args.Has("rtl");
        }
        const std::unique_ptr<ReportOutputTarget> target = OutputTarget(args);
        report.PrintRequest(request, *target);
    } catch (const Error &e) {
        err << "vtcheque print: " << OneLine(e.Message()) << "\n";
        return CliFailed;
    }
    return CliOk;
}
