/*
 * Implements the commands that work on the data file itself (db, payees and options) and the
 * helpers other commands use to open it. OpenStore creates or upgrades the file through TdmMain.
 * It turns a DataError into a message and an exit status, and ends the process at once when the
 * engine is busy. Each command checks the shape of its positionals before it opens the store.
 * Messages from the data layer are gathered in the Store's CollectedMessages for the command to
 * print.
 */
#include "cli/DataCommands.h"

#include "cli/CliCommands.h"
#include "data/VTDataMain.h"
#include "data/VTDataOptions.h"
#include "data/VTDataPayee.h"
#include "data/VTDelimitedReader.h"
#include "options/VTOptions.h"

#include <cstdio>
#include <cstdlib>

// No flags, valued options or positionals, so any extra word makes ParseArgs fail.
const CommandSyntax DbSyntax = {
    {},
    {},
    0,
    "Usage: vtcheque db\n"
    "Creates or upgrades the data file as the program does, then prints the data\n"
    "folder, the file and its schema version. Exit status 3: the file is newer\n"
    "than this program.\n"};

// With -1, RunPayees counts the positionals itself: "list" alone, or "add" and "import" with
// exactly one more word.
const CommandSyntax PayeesSyntax = {
    {},
    {},
    -1,
    "Usage: vtcheque payees list\n"
    "       vtcheque payees add NAME\n"
    "       vtcheque payees import FILE\n"
    "list: the payees in list order. add: adds one payee. import: adds the payees\n"
    "of a tab-separated file with a \"Payee\" column and prints the import log.\n"};

// With -1, RunOptions accepts either zero or two positionals.
const CommandSyntax OptionsSyntax = {
    {},
    {},
    -1,
    "Usage: vtcheque options [NAME VALUE]\n"
    "Without arguments: every stored option as NAME<TAB>value. With NAME VALUE:\n"
    "sets that option, e.g. vtcheque options PrinterOffsetX -25.\n"};

namespace {

// An option's value as vtcheque shows it: the number or the text.
QString Shown(const OptionValue &value)
{
    // A text option is printed as stored; any other value goes through NumberOf and
    // QString::number.
    return std::holds_alternative<QString>(value) ? TextOf(value) : QString::number(NumberOf(value));
}

} // namespace

std::unique_ptr<Store> OpenStore(QTextStream &err, const char *command, int &status)
{
    auto store = std::make_unique<Store>();
    try {
        // Only a DataError is caught; any other exception from creating or upgrading the file
        // passes on to the caller.
        store->main.DataModuleCreate();
    } catch (const DataError &e) {
        err << "vtcheque " << command << ": " << OneLine(e.Message()) << "\n";
        if (e.ErrorKind() == DataError::EngineBusy) {
            // A thread is still waiting inside the engine; the engine's own clean-up at exit
            // would wait with it.
            err.flush();
            // std::_Exit runs no static destructors or atexit handlers, so the engine's clean-up
            // never starts. It does not flush either, which is why the Qt stream and every C stdio
            // stream are flushed first.
            std::fflush(nullptr);
            std::_Exit(CliFailed);
        }
        // Status 3 is the one the tool help documents for a file newer than this program; every
        // other kind maps to CliFailed.
        status = e.ErrorKind() == DataError::NewerFile ? 3 : CliFailed;
        return nullptr;
    }
    // On success status is left untouched, so each caller sets it to CliOk beforehand.
    return store;
}

void AddNewPayees(Store &store, const QStringList &names, QTextStream &out, QTextStream &err,
                  const char *command)
{
    // Each line the payee list reports while adding goes to err, tagged with the calling command's
    // name. The count that AddNew returns chooses the wording; for example, 1 gives "Added 1
    // payee".
    TdmPayee payees(store.main, store.messages);
    const int added = payees.AddNew(
        names, [&](const QString &line) { err << "vtcheque " << command << ": " << line << "\n"; });
    out << "Added " << added << (added == 1 ? " payee" : " payees") << " to the payee list.\n";
}

int RunDb(const ParsedArgs &, QTextStream &out, QTextStream &err)
{
    int status = CliOk;
    std::unique_ptr<Store> store = OpenStore(err, "db", status);
    if (!store)
        return status;
    // Three tab-separated name and value lines.
    out << "Data folder\t" << store->main.DataPath << "\n"
        << "File\t" << store->main.DatabaseFile << "\n"
        << "Schema version\t" << store->main.StoredVersion() << "\n";
    return CliOk;
}

int RunPayees(const ParsedArgs &args, QTextStream &out, QTextStream &err)
{
    const QStringList &words = args.positionals;
    // value(0) is used rather than at(0) because the list may be empty; with no words, action
    // matches none of the names.
    const QString action = words.value(0);
    const bool known =
        (action == QLatin1String("list") && words.size() == 1) ||
        ((action == QLatin1String("add") || action == QLatin1String("import")) && words.size() == 2);
    if (!known) {
        err << "vtcheque payees: expected list, add NAME or import FILE\n" << PayeesSyntax.help;
        return CliUsage;
    }
    int status = CliOk;
    std::unique_ptr<Store> store = OpenStore(err, "payees", status);
    if (!store)
        return status;
    TdmPayee payees(store->main, store->messages);
    // The list is opened before any of the three actions reads it or writes to it.
    payees.Open();
    if (action == QLatin1String("list")) {
        // Prints column 0 of each row, one line per payee, in the data set's order.
        for (int row = 0; row < payees.GetDataSet().rowCount(); ++row)
            out << payees.GetDataSet().Value(row, 0).toString() << "\n";
        return CliOk;
    }
    if (action == QLatin1String("add")) {
        // The name is trimmed before the length check, so "  Ann  " counts as 3 characters.
        const QString name = words.at(1).trimmed();
        if (name.isEmpty() || name.size() > TdmPayee::MaxNameLength) {
            err << "vtcheque payees: a payee name has 1 to 120 characters\n";
            return CliUsage;
        }
        if (const QString problem = TdmPayee::NameProblem(name); !problem.isEmpty()) {
            err << "vtcheque payees: " << problem << "\n";
            return CliUsage;
        }
        // The messages Add leaves in the store are joined into one line. They go to out on success
        // and to err on failure.
        const bool added = payees.Add(name);
        (added ? out : err) << OneLine(store->messages.Lines.join(QLatin1Char(' '))) << "\n";
        return added ? CliOk : CliFailed;
    }
    try {
        // Only import remains here, since the known check admitted no other action. Its log goes
        // to out line by line. On an error, out is flushed first so that the log written so far
        // appears before the message.
        payees.ImportFromFile(words.at(1), [&](const QString &line) { out << line << "\n"; });
    } catch (const DelimitedReaderError &e) {
        out.flush();
        err << "vtcheque payees: " << OneLine(e.Message()) << "\n";
        return CliFailed;
    } catch (const DataError &e) {
        out.flush();
        err << "vtcheque payees: " << OneLine(e.Message()) << "\n";
        return CliFailed;
    }
    return CliOk;
}

int RunOptions(const ParsedArgs &args, QTextStream &out, QTextStream &err)
{
    const QStringList &words = args.positionals;
    // Any count other than 0 or 2 is refused before the store is opened.
    if (words.size() != 0 && words.size() != 2) {
        err << "vtcheque options: expected no arguments, or NAME VALUE\n" << OptionsSyntax.help;
        return CliUsage;
    }
    const StoredOption *option = nullptr;
    if (words.size() == 2) {
        // The name is matched exactly, letter case included.
        for (const StoredOption &candidate : OptionTable())
            if (words.at(0) == QLatin1String(candidate.name))
                option = &candidate;
        // An unknown name and a known but not settable one get the same message.
        if (!option || !option->settable) {
            err << "vtcheque options: \"" << words.at(0) << "\" is not an option that can be set\n";
            return CliUsage;
        }
        // The value is checked before the store is opened, so bad input leaves the file untouched.
        if (const QString problem = option->ValueProblem(words.at(1)); !problem.isEmpty()) {
            err << "vtcheque options: " << problem << "\n";
            return CliUsage;
        }
    }
    int status = CliOk;
    std::unique_ptr<Store> store = OpenStore(err, "options", status);
    if (!store)
        return status;
    TVTOptions record;
    TdmOptions options(store->main, record);
    // Open must come before both SetValue and Value.
    options.Open();
    if (option) {
        try {
            // Read converts text already accepted by ValueProblem. A failure in SetValue counts as
            // failed work, not bad input.
            options.SetValue(option->key, option->Read(words.at(1)));
        } catch (const Error &e) {
            err << "vtcheque options: " << OneLine(e.Message()) << "\n";
            return CliFailed;
        }
        return CliOk;
    }
    // Every option in table order, settable or not.
    for (const StoredOption &listed : OptionTable())
        out << listed.name << '\t' << Shown(options.Value(listed.key)) << "\n";
    return CliOk;
}
