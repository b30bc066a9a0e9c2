#pragma once

#include "batch/BatchFile.h"

#include <QString>
#include <atomic>
#include <functional>
#include <span>
#include <vector>

class TdmReportBase;
class ReportOutputTarget;

// How a batch run went.
struct BatchOutcome
{
    int Printed = 0; // cheques drawn into the PDF, or sent to the printer
    int Total = 0;
    bool Cancelled = false;
    QString Failure;      // the message of the error that stopped the run; empty when none did
    bool Written = false; // the PDF file is complete though the run failed after (see Sent)
    int Recorded = 0;     // cheques recorded in the register (PrintRecorded)

    bool Complete() const { return !Cancelled && Failure.isEmpty() && Printed == Total; }
};

// What a run reports as it goes, and the flag that stops it between two cheques.
struct BatchControl
{
    std::function<void(int done, int total)> Progress;
    const std::atomic_bool *Cancel = nullptr;
    // Called before each cheque is drawn, such as to set the options of its account.
    std::function<void(const BatchCheque &)> Preparing;
    // Called with cheques once they are out for good: on a printer each as its job is sent, into a
    // PDF all of them once the file is complete. An Error it throws stops the run; the cheques it
    // was given count as printed.
    std::function<void(std::span<const BatchCheque>)> Sent;
};

// Prints the cheques in order through the print pipeline, each as one output of the target (one
// print job per cheque on a printer). Stops at the first failure (an Error, whose message the
// outcome keeps) or when cancelled.
BatchOutcome PrintBatch(TdmReportBase &report, const std::vector<BatchCheque> &cheques,
                        ReportOutputTarget &target, const BatchControl &control = {});

// Prints the cheques into one PDF file, one page of its leaf's size per cheque. The file is written
// under a temporary name in its folder and takes its name only when every cheque is in it, so a
// cancelled or failed run leaves no file behind and an existing file as it was.
BatchOutcome PrintBatchToPdf(TdmReportBase &report, const std::vector<BatchCheque> &cheques,
                             const QString &fileName, const BatchControl &control = {});

// One line on how a run went: where the cheques went, or why it stopped and how many cheques had
// been drawn (PDF) or sent to the printer before.
QString BatchSummary(const BatchOutcome &outcome, const QString &where, bool pdf);
