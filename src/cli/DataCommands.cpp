#include "cli/DataCommands.h"

#include "cli/CliCommands.h"
#include "data/VTDataMain.h"
#include "data/VTDataOptions.h"
#include "data/VTDataPayee.h"
#include "data/VTDelimitedReader.h"
#include "options/VTOptions.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

const CommandSyntax DbSyntax = {
    {},
    {},
    0,
    "Usage: vtcheque db\n"
    "Creates or upgrades the data file as the program does, then prints the data\n"
    "folder, the file and its schema version. Exit status 3: the file is newer\n"
    "than this program.\n"};

const CommandSyntax PayeesSyntax = {
    {},
    {},
    -1,
    "Usage: vtcheque payees list\n"
    "       vtcheque payees add NAME\n"
    "       vtcheque payees import FILE\n"
    "list: the payees in list order. add: adds one payee. import: adds the payees\n"
    "of a tab-separated file with a \"Payee\" column and prints the import log.\n"};

const CommandSyntax OptionsSyntax = {
    {},
    {},
    -1,
    "Usage: vtcheque options [NAME VALUE]\n"
    "Without arguments: every stored option as NAME<TAB>value. With NAME VALUE:\n"
    "sets that option, e.g. vtcheque options PrinterOffsetX -25.\n"};

namespace {

// One option as vtcheque shows and sets it.
struct OptionEntry
{
    const char *name;
    std::function<QString(const TdmOptions &)> get;
    std::function<void(TdmOptions &, const QString &)> set; // null: read only
    enum
    {
        Integer,
        Index,
        Boolean,
        Text
    } kind;
    // The range the Options dialog allows: the smallest and largest number, or for a text the
    // fewest and most characters.
    int minimum = 0;
    int maximum = 1;
};

QString Number(int value)
{
    return QString::number(value);
}
QString Flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

const QList<OptionEntry> &OptionTable()
{
    using O = TdmOptions;
    static const QList<OptionEntry> table = {
        {"ChequeLayout", [](const O &o) { return Number(o.GetChequeLayout()); },
         [](O &o, const QString &v) { o.SetChequeLayout(uint8_t(v.toInt())); }, OptionEntry::Index},
        {"PrinterOffsetX", [](const O &o) { return Number(o.GetPrinterOffsetX()); },
         [](O &o, const QString &v) { o.SetPrinterOffsetX(v.toInt()); }, OptionEntry::Integer, -1000, 1000},
        {"PrinterOffsetY", [](const O &o) { return Number(o.GetPrinterOffsetY()); },
         [](O &o, const QString &v) { o.SetPrinterOffsetY(v.toInt()); }, OptionEntry::Integer, -1000, 1000},
        {"PayeePrefix", [](const O &o) { return o.GetPayeePrefix(); },
         [](O &o, const QString &v) { o.SetPayeePrefix(v); }, OptionEntry::Text, 0, 5},
        {"PayeeSuffix", [](const O &o) { return o.GetPayeeSuffix(); },
         [](O &o, const QString &v) { o.SetPayeeSuffix(v); }, OptionEntry::Text, 0, 5},
        {"AmountPrefix", [](const O &o) { return o.GetAmountPrefix(); },
         [](O &o, const QString &v) { o.SetAmountPrefix(v); }, OptionEntry::Text, 0, 5},
        {"AmountSuffix", [](const O &o) { return o.GetAmountSuffix(); },
         [](O &o, const QString &v) { o.SetAmountSuffix(v); }, OptionEntry::Text, 0, 5},
        {"AmountWordingPrefix", [](const O &o) { return o.GetAmountWordingPrefix(); },
         [](O &o, const QString &v) { o.SetAmountWordingPrefix(v); }, OptionEntry::Text, 0, 8},
        {"AmountWordingSuffix", [](const O &o) { return o.GetAmountWordingSuffix(); },
         [](O &o, const QString &v) { o.SetAmountWordingSuffix(v); }, OptionEntry::Text, 0, 8},
        {"AndStyle", [](const O &o) { return Number(o.GetAndStyle()); },
         [](O &o, const QString &v) { o.SetAndStyle(uint8_t(v.toInt())); }, OptionEntry::Index},
        {"ShiftACPayee", [](const O &o) { return Flag(o.GetShiftACPayee()); },
         [](O &o, const QString &v) { o.SetShiftACPayee(uint8_t(v.toInt())); }, OptionEntry::Boolean},
        {"FontName", [](const O &o) { return o.GetFontName(); },
         [](O &o, const QString &v) { o.SetFontName(v); }, OptionEntry::Text, 1, 100},
        {"Capitalized", [](const O &o) { return Flag(o.GetCapitalized()); },
         [](O &o, const QString &v) { o.SetCapitalized(uint8_t(v.toInt())); }, OptionEntry::Boolean},
        {"LongPayeeOption", [](const O &o) { return Number(o.GetLongPayeeOption()); },
         [](O &o, const QString &v) { o.SetLongPayeeOption(uint8_t(v.toInt())); }, OptionEntry::Index},
        {"PrinterWidthExt", [](const O &o) { return Number(o.GetPrinterWidthExt()); },
         [](O &o, const QString &v) { o.SetPrinterWidthExt(v.toInt()); }, OptionEntry::Integer, -100, 100},
        {"DateFormat", [](const O &o) { return o.GetDateFormat(); }, nullptr, OptionEntry::Text, 0, 100},
        {"NoTrailingZeros", [](const O &o) { return Flag(o.GetNoTrailingZeros()); },
         [](O &o, const QString &v) { o.SetNoTrailingZeros(uint8_t(v.toInt())); }, OptionEntry::Boolean},
        {"DisableAutoUpdateCheck", [](const O &o) { return Flag(o.GetDisableAutoUpdateCheck()); },
         [](O &o, const QString &v) { o.SetDisableAutoUpdateCheck(uint8_t(v.toInt())); },
         OptionEntry::Boolean},
        {"PayeeRTL", [](const O &o) { return Flag(o.GetPayeeRTL()); },
         [](O &o, const QString &v) { o.SetPayeeRTL(uint8_t(v.toInt())); }, OptionEntry::Boolean},
    };
    return table;
}

// Whether a typed value suits the option; what it takes when it does not.
bool ValidValue(const OptionEntry &entry, const QString &value, QString &why)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    switch (entry.kind) {
    case OptionEntry::Integer:
        why = QStringLiteral("a whole number from %1 to %2").arg(entry.minimum).arg(entry.maximum);
        return ok && number >= entry.minimum && number <= entry.maximum;
    case OptionEntry::Index:
    case OptionEntry::Boolean:
        why = QStringLiteral("0 or 1");
        return ok && (number == 0 || number == 1);
    case OptionEntry::Text:
        why = entry.minimum > 0
                  ? QStringLiteral("a text of %1 to %2 characters").arg(entry.minimum).arg(entry.maximum)
                  : QStringLiteral("a text of at most %1 characters").arg(entry.maximum);
        return value.size() >= entry.minimum && value.size() <= entry.maximum;
    }
    return false;
}

} // namespace

std::unique_ptr<Store> OpenStore(QTextStream &err, const char *command, int &status)
{
    auto store = std::make_unique<Store>();
    try {
        store->main.DataModuleCreate();
    } catch (const TDataError &e) {
        err << "vtcheque " << command << ": " << OneLine(e.Message()) << "\n";
        if (e.ErrorKind() == TDataError::EngineBusy) {
            // A thread is still waiting inside the engine; the engine's own clean-up at exit
            // would wait with it.
            err.flush();
            std::fflush(nullptr);
            std::_Exit(CliFailed);
        }
        status = e.ErrorKind() == TDataError::NewerFile ? 3 : CliFailed;
        return nullptr;
    }
    return store;
}

bool LoadStoredOptions(TVTOptions &options, QTextStream &err, const char *command, int &status)
{
    std::unique_ptr<Store> store = OpenStore(err, command, status);
    if (!store)
        return false;
    TdmOptions stored(store->main, store->messages, options);
    stored.Open();
    return true;
}

bool AddNewPayees(const QStringList &names, QTextStream &out, QTextStream &err, const char *command,
                  int &status)
{
    std::unique_ptr<Store> store = OpenStore(err, command, status);
    if (!store)
        return false;
    TdmPayee payees(store->main, store->messages);
    const int added = payees.AddNew(
        names, [&](const QString &line) { err << "vtcheque " << command << ": " << line << "\n"; });
    out << "Added " << added << (added == 1 ? " payee" : " payees") << " to the payee list.\n";
    return true;
}

int RunDb(const ParsedArgs &, QTextStream &out, QTextStream &err)
{
    int status = CliOk;
    std::unique_ptr<Store> store = OpenStore(err, "db", status);
    if (!store)
        return status;
    out << "Data folder\t" << store->main.DataPath << "\n"
        << "File\t" << store->main.DatabaseFile << "\n"
        << "Schema version\t" << store->main.StoredVersion() << "\n";
    return CliOk;
}

int RunPayees(const ParsedArgs &args, QTextStream &out, QTextStream &err)
{
    const QStringList &words = args.positionals;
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
    payees.Open();
    if (action == QLatin1String("list")) {
        for (int row = 0; row < payees.GetDataSet().rowCount(); ++row)
            out << payees.GetDataSet().Value(row, 0).toString() << "\n";
        return CliOk;
    }
    if (action == QLatin1String("add")) {
        const QString name = words.at(1).trimmed();
        if (name.isEmpty() || name.size() > TdmPayee::MaxNameLength) {
            err << "vtcheque payees: a payee name has 1 to 120 characters\n";
            return CliUsage;
        }
        if (const QString problem = TdmPayee::NameProblem(name); !problem.isEmpty()) {
            err << "vtcheque payees: " << problem << "\n";
            return CliUsage;
        }
        const bool added = payees.Add(name);
        (added ? out : err) << OneLine(store->messages.Lines.join(QLatin1Char(' '))) << "\n";
        return added ? CliOk : CliFailed;
    }
    try {
        payees.ImportFromFile(words.at(1), [&](const QString &line) { out << line << "\n"; });
    } catch (const TDelimitedReaderError &e) {
        out.flush();
        err << "vtcheque payees: " << OneLine(e.Message()) << "\n";
        return CliFailed;
    } catch (const TDataError &e) {
        out.flush();
        err << "vtcheque payees: " << OneLine(e.Message()) << "\n";
        return CliFailed;
    }
    return CliOk;
}

int RunOptions(const ParsedArgs &args, QTextStream &out, QTextStream &err)
{
    const QStringList &words = args.positionals;
    if (words.size() != 0 && words.size() != 2) {
        err << "vtcheque options: expected no arguments, or NAME VALUE\n" << OptionsSyntax.help;
        return CliUsage;
    }
    const OptionEntry *entry = nullptr;
    if (words.size() == 2) {
        for (const OptionEntry &candidate : OptionTable())
            if (words.at(0) == QLatin1String(candidate.name))
                entry = &candidate;
        QString why;
        if (!entry || !entry->set) {
            err << "vtcheque options: \"" << words.at(0) << "\" is not an option that can be set\n";
            return CliUsage;
        }
        if (!ValidValue(*entry, words.at(1), why)) {
            err << "vtcheque options: " << entry->name << " takes " << why << "\n";
            return CliUsage;
        }
    }
    int status = CliOk;
    std::unique_ptr<Store> store = OpenStore(err, "options", status);
    if (!store)
        return status;
    TVTOptions record;
    TdmOptions options(store->main, store->messages, record);
    options.Open();
    if (entry) {
        entry->set(options, words.at(1));
        if (!store->messages.Lines.isEmpty()) {
            err << "vtcheque options: " << store->messages.Lines.join(QLatin1Char(' ')) << "\n";
            return CliFailed;
        }
        return CliOk;
    }
    for (const OptionEntry &option : OptionTable())
        out << option.name << '\t' << option.get(options) << "\n";
    return CliOk;
}
