/*
 * Prints one cheque, either on a catalogue layout chosen with --bank or from an account with
 * --account, which also records the cheque in the register. RunPrint checks the option
 * combinations and every value it can parse before opening the store. Then it loads the stored
 * options, resolves the bank or the account, and fills a ChequeRequest. For a bank,
 * TdmReportIN::PrintRequest prints it directly. For an account, AccountChequeProblem vets the
 * request first and PrintFromAccount prints and records it. Distance and ClosestBanks only serve
 * the message for an unknown bank name.
 */
#include "cli/PrintCommand.h"

#include "cheque/ChequeRequest.h"
#include "cheque/VTDataReportIN.h"
#include "cheque/report/ReportOutputTarget.h"
#include "cli/AccountArgs.h"
#include "cli/CliCommands.h"
#include "cli/DataCommands.h"
#include "cli/OutputArgs.h"
#include "common/Error.h"
#include "data/AccountList.h"
#include "data/ChequeRegister.h"
#include "data/VTDataOptions.h"
#include "options/VTOptions.h"
#include "register/AccountPrint.h"

#include <algorithm>
#include <memory>

// No positionals; three flags, and the other ten options take a value.
const CommandSyntax PrintSyntax = {
    {"no-date", "rtl", "alternate"},
    {"bank", "account", "leaf", "date", "payee", "amount", "crossing", "wording", "pdf", "printer"},
    0,
    "Usage: vtcheque print (--bank NAME [--alternate] | --account NUMBER [--leaf N])\n"
    "                      [--date YYYY-MM-DD | --no-date] [--payee TEXT]\n"
    "                      --amount AMOUNT [--crossing 0-4] [--wording TEXT [--rtl]]\n"
    "                      (--pdf FILE | --printer QUEUE)\n"
    "Prints one cheque on the bank's layout.\n"
    "  --bank NAME       the bank exactly as `vtcheque banks` lists it\n"
    "  --account NUMBER  print from this account: its bank, layout and printer settings; once\n"
    "                    the cheque is written without error it is recorded in the register on\n"
    "                    the account's next free leaf, and the leaf is printed\n"
    "  --leaf N          record it on this leaf (six digits) instead, such as to skip a\n"
    "                    damaged one; a leaf outside the account's books or used is refused\n"
    "  --date DATE       the cheque date (default today); --no-date leaves the boxes empty;\n"
    "                    from an account, a date more than three months ago is refused\n"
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
    // Levenshtein distance kept in a single row of length |y|+1. After pass i, row[j] is the
    // distance between the first i letters of x and the first j letters of y, and diagonal carries
    // the previous pass's row[j-1]. Example: "sbi" and "sib" give 2.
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
    // The last cell compares all of x with all of y.
    return row.back();
}

// The catalogue names nearest to what was typed: those containing it first, then by distance.
QStringList ClosestBanks(const BankCatalogue &catalogue, const QString &typed)
{
    std::vector<std::pair<int, QString>> scored;
    for (const BankRow &row : catalogue) {
        const bool contains = row.Name.contains(typed, Qt::CaseInsensitive);
        // A name containing the typed text scores -1, below any distance, so it sorts first.
        scored.emplace_back(contains ? -1 : Distance(typed, row.Name), row.Name);
    }
    // stable_sort keeps catalogue order among equal scores, such as several names that contain the
    // typed text.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList names;
    // At most three names, each in quotes; fewer when the catalogue is smaller.
    for (size_t i = 0; i < std::min<size_t>(3, scored.size()); ++i)
        names.append(QLatin1Char('"') + scored[i].second + QLatin1Char('"'));
    return names;
}

} // namespace

int RunPrint(const ParsedArgs &args, QTextStream &out, QTextStream &err)
{
    auto usage = [&](const QString &message) {
        err << "vtcheque print: " << message << "\n";
        return int(CliUsage);
    };

    const bool fromAccount = args.Has("account");
    // Comparing the two Has results catches both cases at once: both options given, or neither.
    if (fromAccount == args.Has("bank"))
        return usage(QStringLiteral("give exactly one of --bank NAME and --account NUMBER"));
    if (fromAccount && args.Has("alternate"))
        return usage(QStringLiteral("--alternate applies to --bank only: the account gives the layout"));
    if (args.Has("leaf") && !fromAccount)
        return usage(QStringLiteral("--leaf applies to --account only"));
    if (!args.Has("amount"))
        return usage(QStringLiteral("--amount is required"));
    if (!HasOneOutput(args))
        return usage(OutputArgsError);
    if (args.Has("date") && args.Has("no-date"))
        return usage(QStringLiteral("--date and --no-date exclude each other"));
    if (args.Has("rtl") && !args.Has("wording"))
        return usage(QStringLiteral("--rtl applies to --wording only"));

    // The amount is checked before ParseMoney reads it further down.
    if (const QString problem = ChequeAmountProblem(args.Value("amount")); !problem.isEmpty())
        return usage(problem);
    // nullopt leaves the choice of leaf to the account code; a given leaf is checked for form
    // here.
    const std::optional<QString> leaf =
        args.Has("leaf") ? std::optional<QString>(args.Value("leaf")) : std::nullopt;
    if (leaf)
        if (const QString problem = LeafProblem(*leaf, QStringLiteral("leaf")); !problem.isEmpty())
            return usage(problem);

    // Today's date unless --date is given; the date is still filled in with --no-date.
    QDate date = QDate::currentDate();
    if (args.Has("date")) {
        if (const QString problem = DateArgProblem(args.Value("date")); !problem.isEmpty())
            return usage(problem);
        date = DateArg(args.Value("date"));
    }
    // A recorded cheque must be one the bank can still pay.
    if (fromAccount && !args.Has("no-date"))
        if (const QString problem = ChequeDateProblem(date, QDate::currentDate()); !problem.isEmpty())
            return usage(problem);

    // Without --crossing it is 0. toInt fails on text that is not a number, and the range check
    // covers 0 to 4.
    int crossing = 0;
    if (args.Has("crossing")) {
        bool ok = false;
        crossing = args.Value("crossing").toInt(&ok);
        if (!ok || crossing < 0 || crossing > 4)
            return usage(QStringLiteral("--crossing takes a number from 0 to 4"));
    }

    // The store is opened only after every check that needs no data.
    int status = CliOk;
    std::unique_ptr<Store> store = OpenStore(err, "print", status);
    if (!store)
        return status;
    TVTOptions options;
    // Open runs on a temporary TdmOptions built over options, which then goes to the report and to
    // PrintFromAccount.
    TdmOptions(store->main, options).Open();

    try {
        ChequeRegister chequeRegister(store->main);
        std::optional<Account> account;
        if (fromAccount) {
            AccountList accounts(store->main);
            account = AccountArg(accounts, args);
            // An unknown account is bad input (CliUsage), even though the store is open.
            if (!account)
                return usage(NoSuchAccount(args));
        }

        TdmReportIN report(options);
        ChequeRequest request;
        if (!account) {
            const QString bank = args.Value("bank");
            // Never fall back to another bank's layout: a name must be in the catalogue exactly.
            const std::optional<int32_t> bankId = report.cdsBank().Find(bank);
            // The message suggests up to three catalogue names that ClosestBanks ranks nearest,
            // but nothing is printed.
            if (!bankId)
                return usage(QStringLiteral("no bank is named \"%1\"; the closest are %2")
                                 .arg(bank, ClosestBanks(report.cdsBank(), bank).join(QStringLiteral(", "))));
            request.BankID = *bankId;
            request.AlternateLayout = args.Has("alternate");
        }
        request.Date = date;
        // With --no-date, DateOn is false while Date still holds today.
        request.DateOn = !args.Has("no-date");
        // An absent --payee gives an empty payee; a given one is trimmed.
        request.Payee = args.Value("payee").trimmed();
        request.Amount = ParseMoney(args.Value("amount"));
        request.Crossing = crossing;
        if (args.Has("wording")) {
            request.Wording = ChequeRequest::WordingMode::UserInput;
            // The typed wording is made one line; it runs left to right unless --rtl is given.
            request.TypedWording = OneLineWording(args.Value("wording"));
            request.LeftToRight = !args.Has("rtl");
        }
        const std::unique_ptr<ReportOutputTarget> target = OutputTarget(args);
        if (!account) {
            // A false return is failed work, since the name was already found in the catalogue.
            if (!report.PrintRequest(request, *target)) {
                err << "vtcheque print: the bank is not in the bank list; nothing was printed\n";
                return CliFailed;
            }
            return CliOk;
        }
        // Refused before anything is printed.
        if (const QString problem =
                AccountChequeProblem(chequeRegister, *account, leaf, request, QDate::currentDate());
            !problem.isEmpty()) {
            err << "vtcheque print: " << OneLine(problem) << " Nothing was printed.\n";
            return CliFailed;
        }
        // PrintFromAccount returns the register row it recorded, or nullopt when the account's
        // bank is not in the bank list.
        const std::optional<RegisterRow> row =
            PrintFromAccount(report, options, chequeRegister, *account, leaf, request, *target);
        if (!row) {
            err << "vtcheque print: the bank of the account is not in the bank list; nothing was printed\n";
            return CliFailed;
        }
        // The leaf the cheque was recorded on, whether chosen with --leaf or taken as the next
        // free one.
        out << "Printed on leaf " << row->Leaf << "\n";
    } catch (const Error &e) {
        err << "vtcheque print: " << OneLine(e.Message()) << "\n";
        return CliFailed;
    }
    return CliOk;
}
