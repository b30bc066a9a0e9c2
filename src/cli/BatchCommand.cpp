/*
 * Prints the cheques of a tab-separated batch file into one PDF or onto a printer queue. The file
 * is read and fully checked before the data file is opened, and the accounts are checked after.
 * Any error lists the problems and prints nothing. Printing runs inside PrintRecorded, which
 * records rows that have an account. Ctrl+C is caught only during printing and reaches the print
 * loop through an atomic flag in BatchControl. An optional progress bar on standard error follows
 * each cheque.
 */
#include "cli/BatchCommand.h"

#include "batch/BatchAccounts.h"
#include "batch/BatchFile.h"
#include "batch/BatchRun.h"
#include "cheque/VTDataReportIN.h"
#include "cli/CliCommands.h"
#include "cli/DataCommands.h"
#include "common/Error.h"
#include "data/VTDataOptions.h"
#include "options/VTOptions.h"
#include "print/PrinterTargets.h"

#include <QDir>
#include <QElapsedTimer>
#include <atomic>
#include <csignal>
#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
// The C runtime names isatty and fileno differently on Windows.
#define VT_ISATTY _isatty
#define VT_FILENO _fileno
#else
#include <unistd.h>
#define VT_ISATTY isatty
#define VT_FILENO fileno
#endif

// One required positional, FILE, which ParseArgs enforces.
const CommandSyntax BatchSyntax = {
    {"add-payees", "resume"},
    {"pdf", "printer"},
    1,
    "Usage: vtcheque batch FILE (--pdf OUT | --printer QUEUE) [--add-payees] [--resume]\n"
    "Prints one cheque per row of a tab-separated file whose first row names the columns\n"
    "(letter case ignored): Bank and Amount (required), Payee, Date (YYYY-MM-DD or DD/MM/YYYY;\n"
    "empty: no date), Crossing (0 to 4 or a crossing's name; default 0), Wording (printed\n"
    "instead of the amount in words), RightToLeft (0 or 1, for a Wording), Account (print from\n"
    "this account: its bank, layout and printer settings; Bank may then be empty), Leaf (the\n"
    "account's leaf for the row; empty: its next free leaf).\n"
    "A row with an Account is recorded in the cheque register, with the remark \"Batch FILE\n"
    "row N\": on a printer as its job is sent, into a PDF once the file is complete.\n"
    "  --resume          print only the rows not yet recorded: a row counts as recorded when its\n"
    "                    account has a cheque with its remark, payee, amount and date. Every row\n"
    "                    needs an Account.\n"
    "Every row is checked first; any error is listed as \"Row N: column: what is wrong\" (the\n"
    "heading is row 1, blank lines do not count) and nothing is printed (status 2).\n"
    "  --pdf OUT         all cheques into one PDF, one page per cheque; OUT appears only complete\n"
    "  --printer QUEUE   one print job per cheque on this printer queue\n"
    "  --add-payees      add the payees that the payee list lacks\n"
    "Ctrl+C stops between two cheques (status 130); a failure ends with status 1.\n",
};

namespace {

// Set by the signal handler and read by the print loop through BatchControl::Cancel. It is atomic
// so the handler's store is seen by the loop.
std::atomic_bool Interrupted{false};

// Only sets the flag, so the run stops between cheques rather than mid-job.
extern "C" void OnInterrupt(int)
{
    Interrupted.store(true);
    // A second Ctrl+C ends the process at once.
    std::signal(SIGINT, SIG_DFL);
}

// Catches Ctrl+C for the lifetime of a run.
class InterruptGuard
{
public:
    // Clears any earlier interrupt and keeps the previous handler, which the destructor puts back.
    InterruptGuard() : FPrevious(std::signal(SIGINT, OnInterrupt)) { Interrupted.store(false); }
    ~InterruptGuard() { std::signal(SIGINT, FPrevious); }

private:
    void (*FPrevious)(int);
};

// Minutes and zero-padded seconds: 125 gives "2:05".
QString Clock(qint64 seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// A bar on standard error, redrawn in place after each cheque: cheques done of all, time left.
class ProgressBar
{
public:
    explicit ProgressBar(QTextStream &err) : FErr(err) { FClock.start(); }
    // Ends the bar's line so later output starts on a fresh line.
    ~ProgressBar()
    {
        if (FDrawn)
            FErr << "\n";
        FErr.flush();
    }

    void Show(int done, int total)
    {
        constexpr int width = 30;
        // With 7 of 20 done, 7 * 30 / 20 = 10 '#' and 20 '.'. A total of zero shows a full bar.
        const int filled = total > 0 ? done * width / total : width;
        // Remaining time is the average per cheque times the cheques left: 14000 ms for 7 done
        // with 13 left gives 14000 * 13 / 7 / 1000 = 26 seconds, "0:26". Zero done shows 0:00.
        const qint64 left = done > 0 ? FClock.elapsed() * (total - done) / done / 1000 : 0;
        // The leading \r returns to the start of the line, so each call overwrites the previous
        // bar.
        FErr << "\r[" << QString(filled, QLatin1Char('#')) << QString(width - filled, QLatin1Char('.'))
             << "] " << done << "/" << total << " cheques, about " << Clock(left) << " left ";
        FErr.flush();
        FDrawn = true;
    }

private:
    QTextStream &FErr;
    QElapsedTimer FClock;
    bool FDrawn = false;
};

// Lists what is wrong with the file (enough to see it: a file that is wrong throughout would bury
// the summary); the exit status.
int ListErrors(const BatchFile &batch, const QString &fileName, QTextStream &err)
{
    // At most this many error lines are printed, then a count of the rest.
    constexpr int Listed = 20;
    const QStringList lines = batch.ErrorTexts();
    for (const QString &line : lines.mid(0, Listed))
        err << OneLine(line) << "\n";
    if (lines.size() > Listed)
        err << "... and " << lines.size() - Listed << " more\n";
    err << "vtcheque batch: " << batch.Errors.size() << (batch.Errors.size() == 1 ? " error" : " errors")
        << " in " << QDir::toNativeSeparators(fileName) << "; nothing was printed\n";
    return CliUsage;
}

} // namespace

int RunBatch(const ParsedArgs &args, QTextStream &out, QTextStream &err)
{
    // True when both or neither are given.
    if (args.Has("pdf") == args.Has("printer")) {
        err << "vtcheque batch: give exactly one of --pdf OUT and --printer QUEUE\n";
        return CliUsage;
    }
    const QString fileName = args.positionals.at(0);
    try {
        TVTOptions options;
        TdmReportIN report(options);
        BatchFile batch = ReadBatchFile(fileName, report);
        if (!batch.Errors.empty())
            return ListErrors(batch, fileName, err);
        if (args.Has("resume"))
            if (const int without = RowWithoutAccount(batch)) {
                err << "vtcheque batch: --resume needs an Account on every row; row " << without
                    << " has none\n";
                return CliUsage;
            }

        int status = CliOk;
        std::unique_ptr<Store> store = OpenStore(err, "batch", status);
        if (!store)
            return status;
        TdmOptions(store->main, options).Open();
        // Taken before CheckBatchAccounts: with --resume it drops rows already recorded from
        // batch.Cheques, and the difference is what the message reports.
        const size_t rows = batch.Cheques.size();
        const QHash<int64_t, Account> accounts = CheckBatchAccounts(batch, fileName, store->main, report,
                                                                    args.Has("resume"), QDate::currentDate());
        // The account checks add their own row errors, listed the same way before anything prints.
        if (!batch.Errors.empty())
            return ListErrors(batch, fileName, err);
        const std::vector<BatchCheque> &cheques = batch.Cheques;
        if (args.Has("resume")) {
            out << rows - cheques.size() << " of " << rows << " rows are recorded already; " << cheques.size()
                << " left to print.\n";
            if (cheques.empty())
                return CliOk;
        }
        if (args.Has("add-payees")) {
            QStringList payees;
            for (const BatchCheque &cheque : cheques)
                payees.append(cheque.Payee);
            // Runs before printing, with only the rows that will be printed.
            AddNewPayees(*store, payees, out, err, "batch");
        }

        // Caught only now: the database engine sets its own handler while the data file is open.
        InterruptGuard interrupt;
        std::unique_ptr<ProgressBar> bar;
        // Only on a terminal, so redirected standard error does not fill with redrawn bars.
        if (VT_ISATTY(VT_FILENO(stderr)))
            bar = std::make_unique<ProgressBar>(err);
        BatchControl control;
        control.Cancel = &Interrupted;
        control.Progress = [&](int done, int total) {
            if (bar)
                bar->Show(done, total);
        };
        const bool pdf = args.Has("pdf");
        const QString where = pdf ? QDir::toNativeSeparators(args.Value("pdf")) : args.Value("printer");
        // The lambda does the printing with the recording control that PrintRecorded hands it, so
        // recording follows each cheque it reports.
        const BatchOutcome outcome = PrintRecorded(
            store->main, options, accounts, fileName, control, [&](const BatchControl &recording) {
                if (pdf)
                    return PrintBatchToPdf(report, cheques, args.Value("pdf"), recording);
                PrinterTarget printer(args.Value("printer"));
                return PrintBatch(report, cheques, printer, recording);
            });
        // Destroying the bar first ends its line before the summary is written.
        bar.reset();
        (outcome.Complete() ? out : err) << BatchSummary(outcome, where, pdf) << "\n";
        if (outcome.Recorded > 0)
            out << RecordedText(outcome.Recorded) << "\n";
        if (outcome.Complete())
            return CliOk;
        // A stop by Ctrl+C gives 130; any other incomplete run gives the failure status.
        return outcome.Cancelled ? CliInterrupted : CliFailed;
    } catch (const Error &e) {
        err << "vtcheque batch: " << OneLine(e.Message()) << "\n";
        return CliFailed;
    }
}
