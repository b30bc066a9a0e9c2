/*
 * Runs the register command of vtcheque. RunRegister first checks everything it can without the
 * data file: the action word, how many arguments it has, which options apply to that action, the
 * dates, the status, the amount and the leaf. Only then does it open the store and resolve
 * --account through AccountList. It hands the work to ChequeRegister. list prints filtered rows as
 * tab-separated lines with totals, or as CSV. deposit and withdrawal add a money row. void, clear
 * and undo-clear first find the account's cheque on the leaf and then change it by its id.
 */
#include "cli/RegisterCommand.h"

#include "amount/AmountFigures.h"
#include "cli/AccountArgs.h"
#include "cli/CliCommands.h"
#include "cli/DataCommands.h"
#include "data/AccountList.h"
#include "data/ChequeRegister.h"
#include "export/CsvFile.h"
#include "export/RegisterSheet.h"

#include <QHash>
#include <QRegularExpression>
#include <memory>

// Flags first (csv), then the options that take a value. These are all the options of every action
// together; ActionOptions below narrows them for each action. The help text is also printed after
// an unknown action.
const CommandSyntax RegisterSyntax = {
    {"csv"},
    {"account", "from", "to", "status", "payee", "date", "remark"},
    -1,
    "Usage: vtcheque register list [--account N] [--from DATE] [--to DATE] [--status S]\n"
    "                              [--payee TEXT] [--csv]\n"
    "       vtcheque register void LEAF --account N\n"
    "       vtcheque register clear LEAF --account N --date DATE\n"
    "       vtcheque register undo-clear LEAF --account N\n"
    "       vtcheque register deposit AMOUNT --account N [--date DATE] [--remark TEXT]\n"
    "       vtcheque register withdrawal AMOUNT --account N [--date DATE] [--remark TEXT]\n"
    "list: the register rows by cheque date, one per line, tab-separated: account, date, leaf\n"
    "(DEPOSIT or WITHDRAWAL for those), payee, amount, crossing, status, clearing date, Positive\n"
    "Pay export time and remark; then the totals and, for one account, its balance. --csv: the\n"
    "same columns as a CSV file with a heading, without totals.\n"
    "  --account N     the account's number; list: only its rows\n"
    "  --from, --to    cheque dates, both included (YYYY-MM-DD)\n"
    "  --status S      issued, cleared, void, stale (uncleared, dated more than three months\n"
    "                  ago) or post-dated\n"
    "  --payee TEXT    rows whose payee contains the text, letter case ignored\n"
    "void: the cheque on the leaf is never to be paid; its leaf stays used. clear: the bank paid\n"
    "it on DATE; undo-clear takes that back. deposit, withdrawal: money into or out of the\n"
    "account on DATE (default today).\n",
};

namespace {

// The options each action takes besides its one argument.
const QHash<QString, QStringList> ActionOptions = {
    {QStringLiteral("list"),
     {QStringLiteral("account"), QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("status"),
      QStringLiteral("payee"), QStringLiteral("csv")}},
    {QStringLiteral("void"), {QStringLiteral("account")}},
    {QStringLiteral("clear"), {QStringLiteral("account"), QStringLiteral("date")}},
    {QStringLiteral("undo-clear"), {QStringLiteral("account")}},
    {QStringLiteral("deposit"),
     {QStringLiteral("account"), QStringLiteral("date"), QStringLiteral("remark")}},
    {QStringLiteral("withdrawal"),
     {QStringLiteral("account"), QStringLiteral("date"), QStringLiteral("remark")}},
};

// The cells on one line, separated by tabs; a tab or line break inside a cell becomes a blank.
QString TabLine(QStringList cells)
{
    // Static, so the pattern is built once and reused by every call.
    static const QRegularExpression breaks(QStringLiteral("[\t\r\n]"));
    // The cells arrive by value, so the replacing leaves the caller's list alone. For example,
    // {"a\tb", "c"} becomes "a b\tc\n".
    for (QString &cell : cells)
        cell.replace(breaks, QStringLiteral(" "));
    return cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

int List(ChequeRegister &chequeRegister, const QVector<Account> &accounts,
         const std::optional<Account> &account, const ParsedArgs &args, QTextStream &out)
{
    // Without --account the filter keeps every account's rows.
    RegisterFilter filter;
    if (account)
        filter.AccountId = account->Id;
    filter.From = DateArg(args.Value("from"));
    filter.To = DateArg(args.Value("to"));
    filter.Status = StatusNamed(args.Value("status"));
    filter.PayeeText = args.Value("payee");
    // Today is read once and handed to Rows, the cells and the sheet, so "stale" and "post-dated"
    // are judged against the same day throughout one listing.
    const QDate today = QDate::currentDate();
    const QVector<RegisterRow> rows = chequeRegister.Rows(filter, today);

    // Maps account ids to numbers for the account column. A row whose id is not in the list gets
    // an empty number from value().
    QHash<int64_t, QString> numbers;
    for (const Account &listed : accounts)
        numbers.insert(listed.Id, listed.Number);
    // The CSV output ends here: it has no totals line and no balance.
    if (args.Has("csv")) {
        out << QString::fromUtf8(CsvText(RegisterSheet(rows, numbers, today)));
        return CliOk;
    }
    RegisterSums sums;
    for (const RegisterRow &row : rows) {
        out << TabLine(RegisterCells(row, numbers.value(row.AccountId), today));
        // Every printed row goes into the sums; the line below states that void rows are left out
        // of the amounts.
        sums.Add(row);
    }
    // Example: 1 row prints "1 row", and 3 rows prints "3 rows".
    out << sums.Rows << (sums.Rows == 1 ? " row" : " rows") << "; not counting void rows: cheques "
        << GroupedAmount(sums.Cheques) << ", deposits " << GroupedAmount(sums.Deposits) << ", withdrawals "
        << GroupedAmount(sums.Withdrawals) << "\n";
    if (account) {
        // Totals takes only the account id, so the balance covers the whole account whatever
        // --from, --to, --status or --payee chose.
        const AccountTotals totals = chequeRegister.Totals(account->Id);
        out << "Balance of account " << account->Number << ": " << GroupedAmount(totals.Balance())
            << " (with the bank " << GroupedAmount(totals.BankBalance()) << ", uncleared cheques "
            << GroupedAmount(totals.Committed) << ")\n";
    }
    return CliOk;
}

} // namespace

int RunRegister(const ParsedArgs &args, QTextStream &out, QTextStream &err)
{
    // Every usage mistake goes through here: the message goes to err after the command name, and
    // the exit code is CliUsage.
    auto usage = [&](const QString &message) {
        err << "vtcheque register: " << message << "\n";
        return int(CliUsage);
    };
    const QStringList &words = args.positionals;
    const QString action = words.value(0);
    // list takes no argument and every other action takes exactly one. For example, "void" alone
    // or "list 000101" fails here. So does any word that has no key in ActionOptions.
    if (!ActionOptions.contains(action) || words.size() != (action == QLatin1String("list") ? 1 : 2)) {
        err << "vtcheque register: expected list, void LEAF, clear LEAF, undo-clear LEAF, deposit AMOUNT or "
               "withdrawal AMOUNT\n"
            << RegisterSyntax.help;
        return CliUsage;
    }
    // Both forms of option are checked against the action's own list. For example, "void 000101
    // --account 5 --date 2024-01-01" stops with "--date does not apply to void".
    const QStringList given = args.flags + args.values.keys();
    for (const QString &option : given)
        if (!ActionOptions.value(action).contains(option))
            return usage(QStringLiteral("--%1 does not apply to %2").arg(option, action));
    // Every action but list works on one account's rows, so it needs the account.
    if (action != QLatin1String("list") && !args.Has("account"))
        return usage(QStringLiteral("--account is required"));
    if (action == QLatin1String("clear") && !args.Has("date"))
        return usage(QStringLiteral("--date is required"));
    // Checks each of the date options given. The ones an action cannot take were already refused
    // above.
    for (const char *name : {"from", "to", "date"})
        if (args.Has(name))
            if (const QString problem = DateArgProblem(args.Value(name)); !problem.isEmpty())
                return usage(problem);
    if (args.Has("status") && !StatusNamed(args.Value("status")))
        return usage(QStringLiteral("\"%1\" is not a status: use issued, cleared, void, stale or post-dated")
                         .arg(args.Value("status")));
    // deposit and withdrawal take an amount as their argument. void, clear and undo-clear take a
    // six-digit leaf.
    const bool money = action == QLatin1String("deposit") || action == QLatin1String("withdrawal");
    if (money)
        if (const QString problem = ChequeAmountProblem(words.at(1)); !problem.isEmpty())
            return usage(problem);
    if (!money && action != QLatin1String("list"))
        if (const QString problem = LeafProblem(words.at(1), QStringLiteral("leaf")); !problem.isEmpty())
            return usage(problem);

    // OpenStore sets status when it fails, and that status is returned as it is.
    int status = CliOk;
    std::unique_ptr<Store> store = OpenStore(err, "register", status);
    if (!store)
        return status;
    try {
        AccountList accounts(store->main);
        std::optional<Account> account;
        // For every action but list, --account was required above, so from here on account is set
        // whenever a money action or a leaf action runs.
        if (args.Has("account")) {
            account = AccountArg(accounts, args);
            if (!account)
                return usage(NoSuchAccount(args));
        }
        ChequeRegister chequeRegister(store->main);
        if (action == QLatin1String("list"))
            return List(chequeRegister, accounts.List(), account, args, out);
        if (money) {
            // The date defaults to today. Any --date given has already passed DateArgProblem.
            const QDate date = args.Has("date") ? DateArg(args.Value("date")) : QDate::currentDate();
            const Money amount = ParseMoney(words.at(1));
            const QString remark = args.Value("remark").trimmed();
            if (action == QLatin1String("deposit"))
                chequeRegister.AddDeposit(account->Id, date, amount, remark);
            else
                chequeRegister.AddWithdrawal(account->Id, date, amount, remark);
            out << "Added the " << action << " of " << GroupedAmount(amount) << " on "
                << date.toString(Qt::ISODate) << " to account " << account->Number << ".\n";
            return CliOk;
        }
        const QString leaf = words.at(1);
        // Looks for the cheque on this leaf of this account only. When there is none, that is a
        // usage mistake rather than a failure.
        const std::optional<RegisterRow> cheque = chequeRegister.ChequeOnLeaf(account->Id, leaf);
        if (!cheque)
            return usage(QStringLiteral("account %1 has no cheque on leaf %2").arg(account->Number, leaf));
        if (action == QLatin1String("void")) {
            chequeRegister.Void(cheque->Id);
            out << "Voided the cheque on leaf " << leaf << ".\n";
        } else if (action == QLatin1String("clear")) {
            chequeRegister.Clear(cheque->Id, DateArg(args.Value("date")));
            out << "Marked the cheque on leaf " << leaf << " cleared on " << args.Value("date").trimmed()
                << ".\n";
        } else {
            chequeRegister.UndoClear(cheque->Id);
            out << "The cheque on leaf " << leaf << " is no longer cleared.\n";
        }
    } catch (const Error &e) {
        // Any Error thrown by the core in the steps above ends the command here with CliFailed.
        err << "vtcheque register: " << OneLine(e.Message()) << "\n";
        return CliFailed;
    }
    return CliOk;
}
