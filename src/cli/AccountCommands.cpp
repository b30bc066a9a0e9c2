/*
 * Runs the eight account subcommands. RunAccounts matches the first positional against the Actions
 * table, checks the argument count and the options allowed for that action, and only then opens
 * the data file. It builds a Session of the arguments, streams, data file, account list and bank
 * catalogue, and passes it to the action's run function. Actions report unusable input by throwing
 * BadInput, which ends with the usage status. Any other Error, such as a refusal from the data
 * file, ends with the failure status.
 */
#include "cli/AccountCommands.h"

#include "amount/AmountFigures.h"
#include "cheque/VTDataReportIN.h"
#include "cli/AccountArgs.h"
#include "cli/CliCommands.h"
#include "cli/DataCommands.h"
#include "common/Error.h"
#include "data/AccountList.h"
#include "data/Transaction.h"
#include "options/VTOptions.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

// A positional count of -1 makes ParseArgs leave the count unchecked, because it differs by action
// and RunAccounts checks it. The flag and valued lists are the union of all actions' options, and
// each Action::options narrows them.
const CommandSyntax AccountsSyntax = {
    {"alternate", "standard", "yes"},
    {"number", "name", "bank", "ifsc", "micr", "short-number", "tran-code", "pps-threshold", "offset-x",
     "offset-y", "width-ext", "ac-payee-shift", "first", "last", "received"},
    -1,
    "Usage: vtcheque accounts list\n"
    "       vtcheque accounts show NUMBER\n"
    "       vtcheque accounts add --number NUMBER --name NAME --bank NAME [FIELDS]\n"
    "       vtcheque accounts edit NUMBER [--number NEW] [--name NAME] [--bank NAME] [FIELDS]\n"
    "       vtcheque accounts delete NUMBER [--yes]\n"
    "       vtcheque accounts books NUMBER\n"
    "       vtcheque accounts add-book NUMBER --first LEAF --last LEAF [--received YYYY-MM-DD]\n"
    "       vtcheque accounts delete-book NUMBER --first LEAF\n"
    "The bank accounts whose cheques are printed, and their cheque books.\n"
    "  list         one account a line, by name: number, name, bank, layout and next leaf\n"
    "  show         every field of the account as FIELD<TAB>value\n"
    "  add, edit    stores an account; edit changes only the fields given\n"
    "  delete       deletes the account with its cheque books; one with register rows\n"
    "               (cheques, deposits, withdrawals) only with --yes, and the rows go with it\n"
    "  books        the account's cheque books: first and last leaf, date received, leaves used\n"
    "  add-book     a cheque book of the leaves FIRST to LAST (6 digits each), received on the\n"
    "               date (default today)\n"
    "  delete-book  the book whose first leaf is LEAF; the register keeps what was printed on it\n"
    "Fields:\n"
    "  --number NUMBER         letters A to Z, digits, \"-\" and \"/\", at most 30\n"
    "  --name NAME             the name the lists show, at most 50 characters\n"
    "  --bank NAME             the bank exactly as `vtcheque banks` lists it\n"
    "  --alternate             the bank's alternate layout, where it has one (--standard: its usual\n"
    "                          one; another bank starts on its usual one)\n"
    "  --ifsc CODE             4 letters, the digit 0, 6 letters or digits, such as SBIN0001234\n"
    "  --micr CODE             9 digits\n"
    "  --short-number CODE     6 digits\n"
    "  --tran-code CODE        2 digits: 10 savings, 11 current, 29 or 31 payable at par\n"
    "                          (an empty CODE clears the code)\n"
    "  --pps-threshold AMOUNT  cheques of this amount and above go to the bank for Positive Pay\n"
    "                          (default 50000)\n"
    "  --offset-x N, --offset-y N, --width-ext N, --ac-payee-shift on|off\n"
    "                          printer offsets, width extension and A/C payee shift for this\n"
    "                          account's cheques instead of the stored options; none: the\n"
    "                          stored options again\n"
    "Exit status 2: a bad argument or field (the message names it) and nothing was stored; 1: the\n"
    "data file refused the change (an account number already listed, overlapping leaves) or failed.\n"};

namespace {

// Input that cannot be used; nothing was stored.
class BadInput : public Error
{
public:
    using Error::Error;
};

// What an action works on.
struct Session
{
    const ParsedArgs &args;
    QTextStream &out;
    // The open data file, which Delete wraps in a Transaction.
    TdmMain &main;
    AccountList &accounts;
    const TdmReportBase &banks;
};

// RunAccounts finds an action by name. It requires exactly arguments + 1 positionals, because the
// action's name is positional 0. Every option given must be listed in options.
struct Action
{
    const char *name;
    const char *usage; // the action's arguments
    int arguments;     // how many come after the action's name
    QStringList options;
    int (*run)(Session &session);
};

// As an override value, this word clears the account's own setting so the stored options apply.
// Show prints it for an unset override.
const QString AsOptions = QStringLiteral("none");

// Names are checked in the order given, and only the first one missing is reported. For example,
// add with neither --number nor --name reports "--number is required".
void Require(const ParsedArgs &args, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (!args.Has(name))
            throw BadInput(QStringLiteral("--%1 is required").arg(QLatin1String(name)));
}

// Unlike AccountArg, a missing account throws BadInput, whose message also points to the list
// command.
Account Listed(const Session &session, const QString &number)
{
    const std::optional<Account> account = session.accounts.Find(number);
    if (!account)
        throw BadInput(
            QStringLiteral("no account is numbered \"%1\"; `vtcheque accounts list` lists them").arg(number));
    return *account;
}

// Falls back to the bank id when the catalogue has no name for it, so an account whose bank left
// the catalogue still lists and shows.
QString BankText(const Session &session, int32_t bankId)
{
    const QString name = session.banks.cdsBank().NameOf(bankId);
    return name.isEmpty() ? QStringLiteral("bank %1 (not in the bank list)").arg(bankId) : name;
}

// Only exactly 1 is singular, so 0 gives "0 register rows".
QString RowsText(int rows)
{
    return rows == 1 ? QStringLiteral("1 register row") : QStringLiteral("%1 register rows").arg(rows);
}

// "none" gives no value, meaning the stored option applies. Anything else must convert with
// QString::toInt: "-3" gives -3, while "2.5" or "abc" throws BadInput naming the option.
std::optional<int32_t> OverrideArg(const QString &value, const char *option)
{
    if (value == AsOptions)
        return std::nullopt;
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok)
        throw BadInput(QStringLiteral("--%1 takes a whole number, or none for the stored option")
                           .arg(QLatin1String(option)));
    return number;
}

// The account with the fields the arguments give, checked as it would be stored.
Account WithFields(Account account, const Session &session)
{
    const ParsedArgs &args = session.args;
    // Only options that were given change a field, so edit keeps the rest. Add starts from a
    // default Account.
    if (args.Has("number"))
        account.Number = args.Value("number");
    if (args.Has("name"))
        account.Name = args.Value("name");
    if (args.Has("bank")) {
        // Exactly as the catalogue spells it, as print takes it: never another bank's layout.
        const std::optional<int32_t> bank = session.banks.cdsBank().Find(args.Value("bank"));
        if (!bank)
            throw BadInput(QStringLiteral("no bank is named \"%1\"; `vtcheque banks` lists the bank names")
                               .arg(args.Value("bank")));
        // Moving to another bank resets the layout to standard. The --alternate check below then
        // tests the new bank, which is why the bank is resolved first.
        if (*bank != account.BankId)
            account.AlternateLayout = false;
        account.BankId = *bank;
    }
    if (args.Has("alternate") && args.Has("standard"))
        throw BadInput(QStringLiteral("--alternate and --standard exclude each other"));
    if (args.Has("alternate") && !session.banks.HasAlternateLayout(account.BankId))
        throw BadInput(QStringLiteral("%1 has no alternate layout").arg(BankText(session, account.BankId)));
    // For example, --bank X --alternate sets the bank, resets the layout, passes the check if X
    // has an alternate layout, and sets the layout to alternate.
    if (args.Has("alternate") || args.Has("standard"))
        account.AlternateLayout = args.Has("alternate");

    // Each code is copied as typed, including empty text, which is how an empty --tran-code clears
    // the code. Formats are checked only by AccountProblem at the end.
    const std::pair<const char *, QString Account::*> codes[] = {{"ifsc", &Account::Ifsc},
                                                                 {"micr", &Account::Micr},
                                                                 {"short-number", &Account::ShortNumber},
                                                                 {"tran-code", &Account::TransactionCode}};
    for (const auto &[option, field] : codes)
        if (args.Has(option))
            account.*field = args.Value(option);
    // MoneyProblem runs first, so ParseMoney only sees text it accepts.
    if (args.Has("pps-threshold")) {
        const QString typed = args.Value("pps-threshold");
        if (const QString problem = MoneyProblem(typed); !problem.isEmpty())
            throw BadInput(QStringLiteral("the Positive Pay threshold %1").arg(problem));
        account.PositivePayThreshold = ParseMoney(typed);
    }
    const std::pair<const char *, std::optional<int32_t> Account::*> overrides[] = {
        {"offset-x", &Account::PrinterOffsetX},
        {"offset-y", &Account::PrinterOffsetY},
        {"width-ext", &Account::PrinterWidthExt}};
    // The option name doubles as the name in OverrideArg's error message.
    for (const auto &[option, field] : overrides)
        if (args.Has(option))
            account.*field = OverrideArg(args.Value(option), option);
    // Three-valued: on and off set the optional, none resets it to unset, and anything else is
    // refused.
    if (args.Has("ac-payee-shift")) {
        const QString shift = args.Value("ac-payee-shift");
        if (shift == QLatin1String("on") || shift == QLatin1String("off"))
            account.ShiftAcPayee = shift == QLatin1String("on");
        else if (shift == AsOptions)
            account.ShiftAcPayee.reset();
        else
            throw BadInput(QStringLiteral("--ac-payee-shift takes on, off or none"));
    }
    // The whole account is checked once every field is set, so fields that only clash together are
    // caught. Nothing has been stored when this throws.
    if (const QString problem = AccountProblem(account); !problem.isEmpty())
        throw BadInput(problem);
    return account;
}

int List(Session &session)
{
    // One tab-separated line per account in the order List returns them. "-" stands for an account
    // without a next leaf.
    for (const Account &account : session.accounts.List())
        session.out << account.Number << '\t' << account.Name << '\t' << BankText(session, account.BankId)
                    << '\t' << (account.AlternateLayout ? "alternate" : "standard") << '\t'
                    << session.accounts.NextLeaf(account.Id).value_or(QStringLiteral("-")) << "\n";
    return CliOk;
}

int Show(Session &session)
{
    const Account account = Listed(session, session.args.positionals.at(1));
    // An unset override shows as "none", the same word edit accepts to clear it.
    const auto shown = [](const std::optional<int32_t> &value) {
        return value ? QString::number(*value) : AsOptions;
    };
    const Money threshold = account.PositivePayThreshold;
    // Printed in this fixed order as FIELD<TAB>value, one field a line.
    const std::pair<const char *, QString> fields[] = {
        {"Number", account.Number},
        {"Name", account.Name},
        {"Bank", BankText(session, account.BankId)},
        {"Layout", account.AlternateLayout ? QStringLiteral("alternate") : QStringLiteral("standard")},
        {"IFSC", account.Ifsc},
        {"MICR code", account.Micr},
        {"Short account number", account.ShortNumber},
        {"Transaction code", account.TransactionCode},
        {"Positive Pay threshold", GroupedAmount(threshold)},
        {"Printer offset X", shown(account.PrinterOffsetX)},
        {"Printer offset Y", shown(account.PrinterOffsetY)},
        {"Width extension", shown(account.PrinterWidthExt)},
        {"A/C payee shift", !account.ShiftAcPayee   ? AsOptions
                            : *account.ShiftAcPayee ? QStringLiteral("on")
                                                    : QStringLiteral("off")},
        {"Next leaf", session.accounts.NextLeaf(account.Id).value_or(QStringLiteral("-"))},
    };
    for (const auto &[name, value] : fields)
        session.out << name << '\t' << value << "\n";
    return CliOk;
}

int Add(Session &session)
{
    // Required options are checked before the field values, so a missing option is reported before
    // any malformed one.
    Require(session.args, {"number", "name", "bank"});
    Account account = WithFields(Account(), session);
    session.accounts.Add(account);
    // The number is shown normalized rather than as typed.
    session.out << "Added the account " << account.Normalized().Number << ".\n";
    return CliOk;
}

int Edit(Session &session)
{
    // The positional number finds the account, and a --number option may then rename it.
    const Account account = WithFields(Listed(session, session.args.positionals.at(1)), session);
    session.accounts.Edit(account);
    session.out << "Changed the account " << account.Normalized().Number << ".\n";
    return CliOk;
}

int Delete(Session &session)
{
    const Account account = Listed(session, session.args.positionals.at(1));
    // Counted and deleted in one transaction: the rows the count allowed are the rows that go.
    Transaction unit(session.main);
    const int rows = session.accounts.RegisterRowCount(account.Id);
    // Throwing here leaves the transaction uncommitted, so an account with register rows is kept
    // unless --yes is given.
    if (rows > 0 && !session.args.Has("yes"))
        throw BadInput(
            QStringLiteral("the account %1 has %2 (cheques, deposits and withdrawals), which would "
                           "be deleted with it; add --yes to delete them")
                .arg(account.Number, RowsText(rows)));
    // False means the account vanished between Listed and this call. That is a failure, not bad
    // input.
    if (!session.accounts.Delete(account.Id))
        throw Error(QStringLiteral("The account %1 is no longer in the data file: another program may have "
                                   "deleted it.")
                        .arg(account.Number));
    // Committed before any output, so "Deleted" is printed only for a committed change.
    unit.Commit();
    session.out << "Deleted the account " << account.Number;
    if (rows > 0)
        session.out << " with its " << RowsText(rows);
    session.out << ".\n";
    return CliOk;
}

int Books(Session &session)
{
    const Account account = Listed(session, session.args.positionals.at(1));
    // One line per book: first leaf, last leaf, ISO date received, then the used count out of
    // LeafCount().
    for (const ChequeBook &book : session.accounts.Books(account.Id))
        session.out << book.FirstLeaf << '\t' << book.LastLeaf << '\t' << book.Received.toString(Qt::ISODate)
                    << '\t' << book.UsedLeaves << " of " << book.LeafCount() << " used\n";
    return CliOk;
}

int AddBook(Session &session)
{
    const ParsedArgs &args = session.args;
    const Account account = Listed(session, args.positionals.at(1));
    Require(args, {"first", "last"});
    ChequeBook book;
    book.AccountId = account.Id;
    book.FirstLeaf = args.Value("first");
    book.LastLeaf = args.Value("last");
    // Today unless --received is given. The date is validated by DateArgProblem before DateArg
    // parses it.
    book.Received = QDate::currentDate();
    if (args.Has("received")) {
        if (const QString problem = DateArgProblem(args.Value("received")); !problem.isEmpty())
            throw BadInput(QStringLiteral("the date received %1").arg(problem));
        book.Received = DateArg(args.Value("received"));
    }
    // Leaf rules are checked here. AddBook may still throw a plain Error, which is reported as a
    // failure rather than bad input.
    if (const QString problem = ChequeBookProblem(book); !problem.isEmpty())
        throw BadInput(problem);
    session.accounts.AddBook(book);
    session.out << "Added the cheque book of leaves " << book.FirstLeaf << " to " << book.LastLeaf
                << " to the account " << account.Number << ".\n";
    return CliOk;
}

int DeleteBook(Session &session)
{
    const ParsedArgs &args = session.args;
    const Account account = Listed(session, args.positionals.at(1));
    Require(args, {"first"});
    const QVector<ChequeBook> books = session.accounts.Books(account.Id);
    // The first leaf is compared as exact text with no normalizing, so "1" does not find a book
    // listed as "000001".
    const auto book = std::find_if(books.begin(), books.end(), [&](const ChequeBook &listed) {
        return listed.FirstLeaf == args.Value("first");
    });
    if (book == books.end())
        throw BadInput(QStringLiteral("the account %1 has no cheque book whose first leaf is %2; "
                                      "`vtcheque accounts books %1` lists them")
                           .arg(account.Number, args.Value("first")));
    // False means the book vanished after Books listed it.
    if (!session.accounts.DeleteBook(book->Id))
        throw Error(
            QStringLiteral("The cheque book of leaves %1 to %2 is no longer in the data file: another "
                           "program may have deleted it.")
                .arg(book->FirstLeaf, book->LastLeaf));
    session.out << "Deleted the cheque book of leaves " << book->FirstLeaf << " to " << book->LastLeaf
                << " of the account " << account.Number << ".\n";
    return CliOk;
}

// The table is built once, on the first call. Add and edit share the field options, and only edit
// also takes --standard.
const QList<Action> &Actions()
{
    const QStringList fields = {"number",   "name",         "bank",          "alternate",     "ifsc",
                                "micr",     "short-number", "tran-code",     "pps-threshold", "offset-x",
                                "offset-y", "width-ext",    "ac-payee-shift"};
    static const QList<Action> actions = {
        {"list", "list", 0, {}, List},
        {"show", "show NUMBER", 1, {}, Show},
        {"add", "add --number NUMBER --name NAME --bank NAME [FIELDS]", 0, fields, Add},
        {"edit", "edit NUMBER [FIELDS]", 1, fields + QStringList{"standard"}, Edit},
        {"delete", "delete NUMBER [--yes]", 1, {"yes"}, Delete},
        {"books", "books NUMBER", 1, {}, Books},
        {"add-book",
         "add-book NUMBER --first LEAF --last LEAF [--received YYYY-MM-DD]",
         1,
         {"first", "last", "received"},
         AddBook},
        {"delete-book", "delete-book NUMBER --first LEAF", 1, {"first"}, DeleteBook},
    };
    return actions;
}

} // namespace

int RunAccounts(const ParsedArgs &args, QTextStream &out, QTextStream &err)
{
    const auto usage = [&](const QString &message) {
        err << "vtcheque accounts: " << message << "\n";
        return int(CliUsage);
    };
    // The value of 0 on an empty list gives an empty name, which matches no action and prints the
    // help.
    const QString name = args.positionals.value(0);
    const QList<Action> &actions = Actions();
    const auto action = std::find_if(actions.begin(), actions.end(), [&](const Action &listed) {
        return name == QLatin1String(listed.name);
    });
    if (action == actions.end()) {
        err << "vtcheque accounts: expected list, show, add, edit, delete, books, add-book or delete-book\n"
            << AccountsSyntax.help;
        return CliUsage;
    }
    // For example, "show" with no number has one positional where two are needed.
    if (args.positionals.size() != action->arguments + 1)
        return usage(QStringLiteral("expected vtcheque accounts %1").arg(QLatin1String(action->usage)));
    // Both flags and valued options are checked against the action's list.
    for (const QString &given : args.flags + args.values.keys())
        if (!action->options.contains(given))
            return usage(QStringLiteral("accounts %1 does not take --%2").arg(name, given));

    int status = CliOk;
    // On failure OpenStore returns null and sets status, which is returned as is.
    std::unique_ptr<Store> store = OpenStore(err, "accounts", status);
    if (!store)
        return status;
    try {
        TVTOptions options;
        const TdmReportIN banks(options);
        AccountList accounts(store->main);
        Session session{args, out, store->main, accounts, banks};
        return action->run(session);
    } catch (const BadInput &e) {
        return usage(OneLine(e.Message()));
    } catch (const Error &e) {
        err << "vtcheque accounts: " << OneLine(e.Message()) << "\n";
        return CliFailed;
    }
}
