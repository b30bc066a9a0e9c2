/*
 * Prints one address on one envelope, both chosen by name from lists in the data file. RunEnvelope
 * first checks that the envelope, the address and exactly one output are given, and only then
 * opens the store. ListedName resolves each typed name, ignoring letter case, to the spelling its
 * list uses. That spelling fetches the envelope's size and the address text, which TdmReport
 * prints on the target that --pdf or --printer names.
 */
#include "cli/EnvelopeCommand.h"

#include "cheque/VTDataReport.h"
#include "cheque/report/ReportOutputTarget.h"
#include "cli/CliCommands.h"
#include "cli/DataCommands.h"
#include "cli/OutputArgs.h"
#include "data/VTDataAddress.h"
#include "data/VTDataEnvelope.h"

#include <memory>

// No positionals; all four options take a value.
const CommandSyntax EnvelopeSyntax = {
    {},
    {"envelope", "address", "pdf", "printer"},
    0,
    "Usage: vtcheque envelope --envelope NAME --address NAME (--pdf FILE | --printer QUEUE)\n"
    "Prints an address of the address list centred on an envelope of the envelope list, on a\n"
    "landscape page of the envelope's size.\n"
    "  --envelope NAME   the envelope size, by its name in the list (letter case ignored)\n"
    "  --address NAME    the address, by its name in the list (letter case ignored)\n"
    "  --pdf FILE        write the envelope to a PDF file\n"
    "  --printer QUEUE   print on this printer queue, without a dialog\n",
};

namespace {

// The name as the list spells it; empty when the list does not have it.
QString ListedName(TdmListBase &list, const QString &name)
{
    // The list is opened before it is read.
    list.Open();
    const ListModel &rows = list.GetDataSet();
    // A linear search of the key column; the first row that matches regardless of case wins. The
    // list's own spelling is returned, so "home" finds and returns "Home".
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QString listed = rows.Value(row, rows.KeyColumn()).toString();
        if (listed.compare(name, Qt::CaseInsensitive) == 0)
            return listed;
    }
    return QString();
}

} // namespace

int RunEnvelope(const ParsedArgs &args, QTextStream &, QTextStream &err)
{
    // The lambda returns the status as an int, so each call site can return it directly.
    auto usage = [&](const QString &message) {
        err << "vtcheque envelope: " << message << "\n";
        return int(CliUsage);
    };
    if (!args.Has("envelope"))
        return usage(QStringLiteral("--envelope is required"));
    if (!args.Has("address"))
        return usage(QStringLiteral("--address is required"));
    // Giving both --pdf and --printer is refused just like giving neither.
    if (!HasOneOutput(args))
        return usage(OutputArgsError);

    int status = CliOk;
    std::unique_ptr<Store> store = OpenStore(err, "envelope", status);
    if (!store)
        return status;
    // Everything after opening the store is in one try, and any std::exception is reported as
    // failed work.
    try {
        TdmEnvelope envelopes(store->main, store->messages);
        TdmAddress addresses(store->main, store->messages);
        const QString envelopeName = ListedName(envelopes, args.Value("envelope"));
        // An unknown name is bad input (CliUsage), even though the store is already open.
        if (envelopeName.isEmpty())
            return usage(QStringLiteral("no envelope is named \"%1\"").arg(args.Value("envelope")));
        const QString addressName = ListedName(addresses, args.Value("address"));
        if (addressName.isEmpty())
            return usage(QStringLiteral("no address is named \"%1\"").arg(args.Value("address")));

        TVTDataEnvelope envelope;
        envelopes.GetEnvelope(envelopeName, envelope);
        const QString address = addresses.GetAddressText(addressName);

        // target is declared before report, so report, which holds only its raw pointer, is
        // destroyed first.
        const std::unique_ptr<ReportOutputTarget> target = OutputTarget(args);
        TdmReport report;
        report.SetOutput(target.get());
        report.PrintEnvelope(envelope.Width, envelope.Height, address, false);
    } catch (const std::exception &e) {
        err << "vtcheque envelope: " << OneLine(QString::fromStdString(e.what())) << "\n";
        return CliFailed;
    }
    return CliOk;
}
