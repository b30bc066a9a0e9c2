/*
 * Runs a list of checked batch cheques through the report's print path and turns the result into
 * one line for the user. PrintBatch handles the cheques in order: it calls the Preparing hook,
 * draws the cheque on the target, then calls Sent and Progress, and it stops at the first Error or
 * when the cancel flag is set. PrintBatchToPdf runs PrintBatch into a single PDF target backed by
 * a QSaveFile and holds back Sent until the file has been committed. BatchSummary reads the
 * BatchOutcome both produce.
 */
#include "batch/BatchRun.h"

#include "cheque/VTDataReportBase.h"
#include "cheque/report/ReportOutputTarget.h"
#include "common/Error.h"

#include <QDir>
#include <QSaveFile>

BatchOutcome PrintBatch(TdmReportBase &report, const std::vector<BatchCheque> &cheques,
                        ReportOutputTarget &target, const BatchControl &control)
{
    BatchOutcome outcome;
    outcome.Total = int(cheques.size());
    for (const BatchCheque &cheque : cheques) {
        // Cancel is checked only before a cheque starts, so a cheque already under way is never
        // cut off. For example, cancelling during cheque 3 of 5 gives Printed 3 and Cancelled
        // true.
        if (control.Cancel && control.Cancel->load()) {
            outcome.Cancelled = true;
            break;
        }
        try {
            if (control.Preparing)
                control.Preparing(cheque);
            report.PrintRequest(cheque, target);
        } catch (const Error &e) {
            // The failing cheque is not counted, so Printed stays at the number of cheques that
            // went out before it.
            outcome.Failure = QStringLiteral("Row %1: %2").arg(cheque.Row).arg(e.Message());
            break;
        }
        // Printed is counted before Sent runs, so a cheque whose recording throws still counts as
        // printed, as BatchControl::Sent promises.
        ++outcome.Printed;
        if (control.Sent) {
            try {
                // A span of one element built from the cheque's address and a count of 1.
                control.Sent({&cheque, 1});
            } catch (const Error &e) {
                outcome.Failure = QStringLiteral("Row %1 was printed but not recorded: %2")
                                      .arg(cheque.Row)
                                      .arg(e.Message());
                break;
            }
        }
        if (control.Progress)
            control.Progress(outcome.Printed, outcome.Total);
    }
    return outcome;
}

BatchOutcome PrintBatchToPdf(TdmReportBase &report, const std::vector<BatchCheque> &cheques,
                             const QString &fileName, const BatchControl &control)
{
    // QSaveFile writes under a temporary name and replaces fileName only on commit().
    QSaveFile file(fileName);
    const auto unwritable = [&] {
        return QStringLiteral("%1 cannot be written: %2")
            .arg(QDir::toNativeSeparators(fileName), file.errorString());
    };
    BatchOutcome outcome;
    outcome.Total = int(cheques.size());
    if (!file.open(QIODevice::WriteOnly)) {
        outcome.Failure = unwritable();
        return outcome;
    }
    {
        // The braces end the PDF target's lifetime before the file is committed.
        PdfDocumentTarget document(file);
        // Drawn is not yet out: the file may still fail.
        BatchControl drawing = control;
        // Without this, PrintBatch would record each cheque as soon as it is drawn, before the PDF
        // is known to be complete.
        drawing.Sent = nullptr;
        outcome = PrintBatch(report, cheques, document, drawing);
        // Returning without commit() leaves the temporary file to be discarded by QSaveFile, and
        // any existing file at fileName is left as it was.
        if (!outcome.Complete())
            return outcome; // the temporary file goes with the QSaveFile
        try {
            document.Finish();
        } catch (const Error &e) {
            outcome.Failure = e.Message();
            return outcome;
        }
    }
    if (!file.commit()) {
        outcome.Failure = unwritable();
        return outcome;
    }
    // Written is set before recording, so a Sent failure below still reports that the PDF exists.
    outcome.Written = true;
    if (control.Sent) {
        try {
            control.Sent(cheques);
        } catch (const Error &e) {
            outcome.Failure = QStringLiteral("The cheques were not recorded: %1").arg(e.Message());
        }
    }
    return outcome;
}

QString BatchSummary(const BatchOutcome &outcome, const QString &where, bool pdf)
{
    if (outcome.Complete()) {
        const QString cheques =
            outcome.Total == 1 ? QStringLiteral("1 cheque") : QStringLiteral("%1 cheques").arg(outcome.Total);
        return pdf ? QStringLiteral("Printed %1 into %2.").arg(cheques, where)
                   : QStringLiteral("Sent %1 to printer %2, one job each.").arg(cheques, where);
    }
    QString why =
        outcome.Cancelled ? QStringLiteral("Cancelled") : QStringLiteral("Failed: ") + outcome.Failure;
    if (!why.endsWith(QLatin1Char('.')))
        why += QLatin1Char('.');
    const QString count = QStringLiteral("%1 of %2 cheques").arg(outcome.Printed).arg(outcome.Total);
    // Written is true here only when the failure came from Sent after the commit.
    if (pdf && outcome.Written)
        return QStringLiteral("%1 %2 are in %3.").arg(why, count, where);
    return pdf ? QStringLiteral("%1 %2 were drawn; %3 was not written.").arg(why, count, where)
               : QStringLiteral("%1 %2 were sent to printer %3 before it stopped.").arg(why, count, where);
}
