/*
 * Dispatches one vtcheque command line. RunCli takes the first word as the command name and looks
 * it up in a static table that pairs each name with its CommandSyntax and a run function.
 * ParseArgs then splits the remaining words by that syntax, and the run function gets the parsed
 * arguments and the two streams. A --help or -h after the name prints that command's help instead
 * of running it. A parse Error prints its message and the help and yields CliUsage. The words,
 * figures and banks commands are defined here; the other table entries come from their own files.
 */
#include "cli/CliCommands.h"

#include "cli/AccountCommands.h"
#include "cli/BatchCommand.h"
#include "cli/CliArgs.h"
#include "cli/DataCommands.h"
#include "cli/EnvelopeCommand.h"
#include "cli/PositivePayCommand.h"
#include "cli/PrintCommand.h"
#include "cli/RegisterCommand.h"

#include "amount/AmountFigures.h"
#include "amount/AmountInWords.h"
#include "cheque/VTDataReportIN.h"
#include "common/Error.h"
#include "options/VTOptions.h"

#include <functional>
#include <optional>

namespace {

// The general help: printed on out when asked for, and on err when the command line is empty or
// names no known command.
const char *const ToolHelp =
    "Usage: vtcheque COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  words AMOUNT     the amount in words, as the cheque prints it\n"
    "  figures AMOUNT   the amount in figures with Indian grouping\n"
    "  banks            the bank catalogue: ID, name and leaf size\n"
    "  print            one cheque to a PDF file or a printer queue\n"
    "  batch FILE       the cheques of a tab-separated file into one PDF or\n"
    "                   onto a printer queue\n"
    "  envelope         an address on an envelope, to a PDF file or a printer queue\n"
    "  db               create or upgrade the data file; show where it is\n"
    "  payees           list, add or import payees\n"
    "  options          list or set the stored options\n"
    "  accounts         list, add, change or delete accounts and their cheque books\n"
    "  pps              an account's Positive Pay report as CSV or XLSX\n"
    "  register         list the cheque register; void, clear a cheque; add a deposit\n"
    "\n"
    "vtcheque COMMAND --help tells more about each command.\n"
    "AMOUNT is a plain decimal with up to four decimals (120500.50); commas\n"
    "are ignored. Exit status 2 means bad arguments or input, 1 that the work\n"
    "failed, 3 that the data file is newer than this program.\n";

int Words(const ParsedArgs &args, QTextStream &out, QTextStream &err)
{
    // The words syntax asks for exactly one positional, so ParseArgs has already made sure that
    // at(0) exists.
    if (const QString problem = ChequeAmountProblem(args.positionals.at(0)); !problem.isEmpty()) {
        err << "vtcheque words: " << problem << "\n";
        return CliUsage;
    }
    // ParseMoney is reached only after ChequeAmountProblem has accepted the same text.
    const Money amount = ParseMoney(args.positionals.at(0));
    // Without --code the wording code is 1.
    WordingCode code = 1;
    if (args.values.contains(QStringLiteral("code"))) {
        bool ok = false;
        // toUInt accepts any unsigned 32-bit number, so the 255 limit is checked here before the
        // narrowing cast. For example, --code 300 parses but is refused, and --code -1 does not
        // parse at all.
        const uint value = args.values.value(QStringLiteral("code")).toUInt(&ok);
        if (!ok || value > 255) {
            err << "vtcheque words: --code takes a wording code from 0 to 255\n";
            return CliUsage;
        }
        code = WordingCode(value);
    }
    TVTOptions options;
    // The UK style is the default; --us turns it off.
    options.SetAndStyleUK(!args.flags.contains(QStringLiteral("us")));
    options.SetCapitalized(args.flags.contains(QStringLiteral("caps")));
    // A missing --prefix or --suffix yields an empty string from QMap::value.
    options.SetAmountWordingPrefix(args.values.value(QStringLiteral("prefix")));
    options.SetAmountWordingSuffix(args.values.value(QStringLiteral("suffix")));
    out << AmountInWords(code, amount, options) << "\n";
    return CliOk;
}

int Figures(const ParsedArgs &args, QTextStream &out, QTextStream &err)
{
    if (const QString problem = ChequeAmountProblem(args.positionals.at(0)); !problem.isEmpty()) {
        err << "vtcheque figures: " << problem << "\n";
        return CliUsage;
    }
    const Money amount = ParseMoney(args.positionals.at(0));
    const bool noTrailingZeros = args.flags.contains(QStringLiteral("no-trailing-zeros"));
    // AmountFigureFormat chooses the format from the flag and from the amount itself; FormatAmount
    // then applies it to that same amount.
    out << FormatAmount(AmountFigureFormat(noTrailingZeros, amount), amount) << "\n";
    return CliOk;
}

int Banks(const ParsedArgs &, QTextStream &out, QTextStream &)
{
    TVTOptions options;
    // The catalogue is built from default options, and each bank's layout is asked for under a
    // default TExtraOptions. Each output line is ID, name and WIDTHxHEIGHT, separated by tabs.
    const TdmReportIN catalogue(options);
    TExtraOptions standard;
    for (const BankRow &row : catalogue.cdsBank()) {
        const std::optional<LayoutChoice> layout = catalogue.ChooseLayout(row.ID, standard);
        out << row.ID << '\t' << row.Name << '\t' << layout->WidthMm << 'x' << layout->HeightMm << "\n";
    }
    return CliOk;
}

// One row of the dispatch table: the word that is typed, how its arguments are split, and the
// function that does the work. The function's return value becomes the exit status.
struct Command
{
    const char *name;
    CommandSyntax syntax;
    std::function<int(const ParsedArgs &, QTextStream &, QTextStream &)> run;
};

const QList<Command> &Commands()
{
    // The table is a function-local static, built on the first call. The Syntax objects it copies
    // from other files are therefore already initialised, whatever order the translation units
    // initialise in.
    static const QList<Command> commands = {
        {"words",
         {{"us", "caps"},
          {"code", "prefix", "suffix"},
          1,
          "Usage: vtcheque words AMOUNT [--code N] [--us] [--caps] [--prefix TEXT] [--suffix TEXT]\n"
          "Prints the amount in words.\n"
          "  --code N       wording code 0 to 255 (default 1: Indian rupees and paise)\n"
          "  --us           \"US Style\": no \"And\" inside hundreds (default \"UK Style\")\n"
          "  --caps         capital letters\n"
          "  --prefix TEXT  text before the words\n"
          "  --suffix TEXT  text after the words\n"},
         Words},
        {"figures",
         {{"no-trailing-zeros"},
          {},
          1,
          "Usage: vtcheque figures AMOUNT [--no-trailing-zeros]\n"
          "Prints the amount in figures with Indian grouping, such as 1,23,45,678.00.\n"
          "  --no-trailing-zeros  no decimals when the amount is whole\n"},
         Figures},
        {"print", PrintSyntax, RunPrint},
        {"envelope", EnvelopeSyntax, RunEnvelope},
        {"batch", BatchSyntax, RunBatch},
        {"db", DbSyntax, RunDb},
        {"payees", PayeesSyntax, RunPayees},
        {"options", OptionsSyntax, RunOptions},
        {"accounts", AccountsSyntax, RunAccounts},
        {"pps", PositivePaySyntax, RunPositivePay},
        {"register", RegisterSyntax, RunRegister},
        {"banks",
         {{},
          {},
          0,
          "Usage: vtcheque banks\n"
          "Prints one line per bank in list order: ID, name and leaf size WIDTHxHEIGHT in mm,\n"
          "separated by tabs.\n"},
         Banks},
    };
    return commands;
}

} // namespace

int RunCli(const QStringList &args, QTextStream &out, QTextStream &err)
{
    // An empty command line is a usage error, so the help goes to err.
    if (args.isEmpty()) {
        err << ToolHelp;
        return CliUsage;
    }
    const QString &name = args.first();
    // Only the first word is checked for the general help; a later --help reaches the command's
    // own help below.
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        out << ToolHelp;
        return CliOk;
    }
    // A linear search by exact name; every branch returns once a name matches.
    for (const Command &command : Commands()) {
        if (name != QLatin1String(command.name))
            continue;
        const QStringList rest = args.mid(1);
        // Help takes precedence over everything else after the name, even over arguments that
        // would not parse. For example, "print --amount x --help" prints the print help and exits
        // 0.
        if (rest.contains(QStringLiteral("--help")) || rest.contains(QStringLiteral("-h"))) {
            out << command.syntax.help;
            return CliOk;
        }
        ParsedArgs parsed;
        try {
            // Only Error is caught here; exceptions of any other type from ParseArgs pass on to
            // the caller.
            parsed = ParseArgs(rest, command.syntax);
        } catch (const Error &e) {
            err << "vtcheque " << name << ": " << e.Message() << "\n" << command.syntax.help;
            return CliUsage;
        }
        return command.run(parsed, out, err);
    }
    // An unknown command gets its name quoted, followed by the general help.
    err << "vtcheque: unknown command \"" << name << "\"\n" << ToolHelp;
    return CliUsage;
}
