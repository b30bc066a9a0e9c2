/*
 * Loads a tab-separated batch file, shows each row, and prints or saves the cheques. LoadFile
 * reads and checks the file into FBatch and, when every row is right, looks up the rows' accounts
 * into FAccounts; with Resume checked it also leaves out rows already recorded, counted in
 * FRecordedRows. ShowRows turns FBatch into the list and the status line, and it enables printing
 * only for a loaded file with no errors and with cheques left. The print buttons choose where the
 * cheques go and hand a print function to Run, which adds payees, runs PrintRecorded under a
 * progress window and loads the file again once rows are recorded.
 */
#include "ui/BatchDialog.h"

#include "ui_BatchDialog.h"

#include "amount/AmountFigures.h"
#include "batch/BatchAccounts.h"
#include "batch/BatchRun.h"
#include "cheque/VTDataReportIN.h"
#include "common/Error.h"
#include "data/VTDataOptions.h"
#include "data/VTDataPayee.h"
#include "print/PrinterTargets.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBoxes.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>

#include <atomic>
#include <map>

BatchDialog::BatchDialog(TdmMain &main, TdmOptions &options, TdmReportIN &report, TdmPayee &payees,
                         QWidget *parent)
    : TfrmVTBaseDlg(parent), ui(std::make_unique<Ui::BatchDialog>()), FMain(main), FOptions(options),
      FReport(report), FPayees(payees)
{
    ui->setupUi(this);
    FinishForm(ui->buttonBar);
    // Fixed widths for the row number, bank and payee columns.
    ui->rowList->setColumnWidth(0, 45);
    ui->rowList->setColumnWidth(1, 220);
    ui->rowList->setColumnWidth(2, 190);

    // Both dialogs are children of this window and are kept between uses rather than made for each
    // click.
    openDialog = NewFileDialog(
        *this, QStringLiteral("openDialog"), QFileDialog::AcceptOpen, QStringLiteral("Select Batch File"),
        {QStringLiteral("Text files (*.txt *.TXT *.tsv *.TSV)"), QStringLiteral("All files (*)")});
    saveDialog = NewFileDialog(*this, QStringLiteral("saveDialog"), QFileDialog::AcceptSave,
                               QStringLiteral("Save Cheques as PDF"), {QStringLiteral("PDF (*.pdf)")});
    // A name typed without an extension gets ".pdf".
    saveDialog->setDefaultSuffix(QStringLiteral("pdf"));

    ChoosePrinter = [this](QPrinter &printer) {
        QPrintDialog dialog(&printer, this);
        dialog.setWindowTitle(QStringLiteral("Print Batch"));
        return dialog.exec() == QDialog::Accepted;
    };

    connect(ui->btnOpen, &QPushButton::clicked, this, &BatchDialog::btnOpenClick);
    connect(ui->btnPrint, &QPushButton::clicked, this, &BatchDialog::btnPrintClick);
    connect(ui->btnSavePdf, &QPushButton::clicked, this, &BatchDialog::btnSavePdfClick);
    // Judged again: the rows left out change, and with them the leaves the rest take.
    connect(ui->chkResume, &QCheckBox::toggled, this, [this] {
        if (!FFileName.isEmpty())
            LoadFile(FFileName);
    });
    // Starts empty: with no path the status line asks for a file and both print buttons are
    // disabled.
    ShowRows();
}

BatchDialog::~BatchDialog() = default;

void BatchDialog::Execute()
{
    // Open gets the focus because nothing can print before a file is loaded.
    ui->btnOpen->setFocus();
    exec();
}

void BatchDialog::btnOpenClick()
{
    const QString file = ChooseFile(*openDialog);
    if (!file.isEmpty())
        LoadFile(file);
}

void BatchDialog::LoadFile(const QString &fileName)
{
    ui->edPath->setText(QDir::toNativeSeparators(fileName));
    FFileName = fileName;
    FBatch = ReadBatchFile(fileName, FReport);
    // Cleared before any check, so a file with errors shows no accounts or recorded rows left over
    // from an earlier load.
    FAccounts.clear();
    FRecordedRows = 0;
    const bool resume = ui->chkResume->isChecked();
    // RowWithoutAccount gives the first row with no Account, 0 when every row has one; that row
    // gets the error.
    if (FBatch.Errors.empty() && resume)
        if (const int row = RowWithoutAccount(FBatch))
            FBatch.Errors.push_back(
                {row, QStringLiteral("Account"),
                 QStringLiteral("leaving out recorded rows needs an Account on every row")});
    if (FBatch.Errors.empty()) {
        // Counted before the account check because, with Resume, it removes the recorded rows from
        // FBatch.Cheques: 10 rows before and 7 after gives 3 recorded.
        const size_t rows = FBatch.Cheques.size();
        try {
            FAccounts = CheckBatchAccounts(FBatch, fileName, FMain, FReport, resume, QDate::currentDate());
        } catch (const Error &e) {
            // Row 0 marks an error that belongs to no single row; ShowRows lists it with an empty
            // row number.
            FBatch.Errors.push_back({0, QString(), e.Message()});
        }
        if (FBatch.Errors.empty())
            FRecordedRows = int(rows - FBatch.Cheques.size());
    }
    ShowRows();
}

void BatchDialog::ShowRows()
{
    // Each row of the file once, in file order: its cheque, or everything wrong with it.
    std::map<int, QStringList> errors;
    for (const BatchError &error : FBatch.Errors)
        errors[error.Row].append(error.Detail());
    std::map<int, const BatchCheque *> cheques;
    for (const BatchCheque &cheque : FBatch.Cheques)
        cheques[cheque.Row] = &cheque;
    std::map<int, bool> rows;
    // Errors are entered first and emplace never replaces, so a row with both a cheque and an
    // error is listed as bad.
    for (const auto &entry : errors)
        rows[entry.first] = true;
    for (const auto &entry : cheques)
        rows.emplace(entry.first, false);

    QTableWidget &list = *ui->rowList;
    // Dropping to zero rows first removes the old rows' spans and heights before the new rows are
    // set up.
    list.setRowCount(0);
    list.setRowCount(int(rows.size()));
    int line = 0;
    for (const auto &[row, bad] : rows) {
        list.setItem(line, 0, new QTableWidgetItem(row == 0 ? QString() : QString::number(row)));
        if (bad) {
            // One line per error, the row as tall as they need.
            auto *item = new QTableWidgetItem(errors[row].join(QLatin1Char('\n')));
            item->setForeground(Qt::red);
            item->setToolTip(item->text());
            list.setItem(line, 1, item);
            list.setSpan(line, 1, 1, 3);
            // The row is tall enough for every error line: 3 errors at a line spacing of 15 pixels
            // give 53 pixels.
            list.setRowHeight(line, int(errors[row].size()) * list.fontMetrics().lineSpacing() + 8);
        } else {
            const BatchCheque &cheque = *cheques[row];
            // A row from an account may leave the bank to the account.
            list.setItem(line, 1,
                         new QTableWidgetItem(cheque.AccountId ? FReport.cdsBank().NameOf(cheque.BankID)
                                                               : cheque.Bank));
            list.setItem(line, 2, new QTableWidgetItem(cheque.Payee));
            auto *amount =
                new QTableWidgetItem(FormatAmount(AmountFigureFormat(false, cheque.Amount), cheque.Amount));
            amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            list.setItem(line, 3, amount);
        }
        ++line;
    }

    const bool ready = !ui->edPath->text().isEmpty() && FBatch.Errors.empty() && !FBatch.Cheques.empty();
    // The first matching case wins: no file, errors, nothing left to print, some rows already
    // recorded, then all rows ready.
    if (ui->edPath->text().isEmpty())
        ui->lblResult->setText(
            QStringLiteral("Choose a tab-separated file with the columns Bank and Amount."));
    else if (!FBatch.Errors.empty())
        ui->lblResult->setText(
            QStringLiteral("%1 errors: correct the file and open it again. Nothing can be printed.")
                .arg(FBatch.Errors.size()));
    else if (FBatch.Cheques.empty())
        ui->lblResult->setText(
            QStringLiteral("All %1 rows are recorded already; nothing is left to print.").arg(FRecordedRows));
    else if (FRecordedRows > 0)
        ui->lblResult->setText(QStringLiteral("%1 rows are recorded already; %2 cheques are ready to print.")
                                   .arg(FRecordedRows)
                                   .arg(FBatch.Cheques.size()));
    else
        ui->lblResult->setText(QStringLiteral("%1 cheques are ready to print.").arg(FBatch.Cheques.size()));
    ui->btnPrint->setEnabled(ready);
    ui->btnSavePdf->setEnabled(ready);
}

void BatchDialog::btnPrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!ChoosePrinter(printer))
        return;
    // "Print to file" writes one document: every cheque must go into it, not overwrite it.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const QString fileName = printer.outputFileName();
        Run(QDir::toNativeSeparators(fileName), true, [&](const BatchControl &control) {
            return PrintBatchToPdf(FReport, FBatch.Cheques, fileName, control);
        });
        return;
    }
    // Any other printer gets the pages through a device target.
    PrinterDeviceTarget target(printer);
    Run(printer.printerName(), false,
        [&](const BatchControl &control) { return PrintBatch(FReport, FBatch.Cheques, target, control); });
}

void BatchDialog::btnSavePdfClick()
{
    // The name cheques.pdf is offered on every save.
    saveDialog->selectFile(QStringLiteral("cheques.pdf"));
    const QString fileName = ChooseFile(*saveDialog);
    if (fileName.isEmpty())
        return;
    Run(QDir::toNativeSeparators(fileName), true, [&](const BatchControl &control) {
        return PrintBatchToPdf(FReport, FBatch.Cheques, fileName, control);
    });
}

void BatchDialog::Run(const QString &where, bool pdf,
                      const std::function<BatchOutcome(const BatchControl &control)> &print)
{
    // Lines about payees that could not be added are appended to the final message and turn it
    // into an error box.
    QStringList failures;
    if (ui->chkAddPayees->isChecked()) {
        QStringList names;
        for (const BatchCheque &cheque : FBatch.Cheques)
            names.append(cheque.Payee);
        // Every cheque's payee name is passed, in batch order.
        FPayees.AddNew(names, [&](const QString &line) { failures.append(line); });
    }

    QProgressDialog progress(QStringLiteral("Printing the cheques..."), QStringLiteral("Cancel"), 0,
                             int(FBatch.Cheques.size()), this);
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    // Only a batch that takes a while shows the window.
    progress.setMinimumDuration(500);
    progress.setValue(0);
    // The print reads this flag through control.Cancel; the Progress callback is the only place
    // that moves the progress bar and copies the Cancel button into the flag.
    std::atomic_bool cancel{false};
    BatchControl control;
    control.Cancel = &cancel;
    control.Progress = [&](int done, int) {
        progress.setValue(done);
        cancel.store(progress.wasCanceled());
    };
    // PrintRecorded receives the record option, the rows' accounts and the file name along with
    // the print function.
    const BatchOutcome outcome =
        PrintRecorded(FMain, FOptions.Record(), FAccounts, FFileName, control, print);
    // The progress window is closed before the result message opens.
    progress.reset();

    QStringList told{BatchSummary(outcome, where, pdf)};
    if (outcome.Recorded > 0)
        told.append(RecordedText(outcome.Recorded));
    told += failures;
    // An information box only for a complete run with no payee failures; anything else is shown as
    // an error.
    if (outcome.Complete() && failures.isEmpty())
        MessageBoxes::Info(this, told.join(QLatin1Char('\n')));
    else
        MessageBoxes::Error(this, told.join(QLatin1Char('\n')));
    // What is recorded now must not print again from the same list: where every row has an account,
    // the file is judged again without the rows recorded.
    if (outcome.Recorded > 0 && RowWithoutAccount(FBatch) == 0) {
        // The blocker keeps the Resume toggle from loading the file by itself, so the call below
        // is the only load.
        const QSignalBlocker quiet(ui->chkResume);
        ui->chkResume->setChecked(true);
        LoadFile(FFileName);
    }
}
