/*
 * A dialog that reads a tab-separated batch file into FBatch, lists each row as a cheque or as its
 * errors, and prints the cheques only when no row has an error. Opening a file calls ReadBatchFile
 * and redraws the table through ShowRows. Print and Save as PDF both go through Run. Run can first
 * add the payees to the payee list, then drives the print function with a progress window and a
 * cancel flag, and reports the outcome in one message.
 */
#include "ui/VTDlgBatch.h"

#include "amount/AmountFigures.h"
#include "batch/BatchRun.h"
#include "cheque/VTDataReportIN.h"
#include "data/VTDataPayee.h"
#include "print/PrinterTargets.h"
#include "ui/FileDialogs.h"
#include "ui/VTMessages.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>

#include <atomic>
#include <map>

// Controls are placed at fixed pixel positions; Print, Save as PDF and Close sit on the base
// dialog's button bar.
TfrmDlgBatch::TfrmDlgBatch(TdmReportIN &report, TdmPayee &payees, QWidget *parent)
    : TfrmVTBaseDlg(ClientWidth, ClientHeight, parent),
      lblFile(new QLabel(QStringLiteral("Batch File:"), this)), edPath(new QLineEdit(this)),
      btnOpen(new QPushButton(QStringLiteral("..."), this)), rowList(new QTableWidget(0, 4, this)),
      lblResult(new QLabel(this)),
      chkAddPayees(new QCheckBox(QStringLiteral("&Add new payees to the payee list"), this)),
      btnPrint(new QPushButton(QStringLiteral("&Print..."), ButtonBar())),
      btnSavePdf(new QPushButton(QStringLiteral("Save as P&DF..."), ButtonBar())),
      btnClose(new QPushButton(QStringLiteral("&Close"), ButtonBar())), openDialog(new QFileDialog(this)),
      saveDialog(new QFileDialog(this)), FReport(report), FPayees(payees)
{
    setWindowTitle(QStringLiteral("Print Batch"));
    lblFile->move(18, 13);
    lblFile->adjustSize();
    edPath->setObjectName(QStringLiteral("edPath"));
    edPath->setGeometry(90, 10, 485, 21);
    // The path box only shows the file chosen with the "..." button, and ClickFocus keeps Tab from
    // stopping on it.
    edPath->setReadOnly(true);
    edPath->setFocusPolicy(Qt::ClickFocus);
    btnOpen->setObjectName(QStringLiteral("btnOpen"));
    btnOpen->setGeometry(576, 8, 27, 25);
    btnOpen->setAutoDefault(false);

    rowList->setObjectName(QStringLiteral("rowList"));
    rowList->setGeometry(18, 42, 585, 240);
    rowList->setHorizontalHeaderLabels(
        {QStringLiteral("Row"), QStringLiteral("Bank"), QStringLiteral("Payee"), QStringLiteral("Amount")});
    rowList->verticalHeader()->hide();
    // The table is display only: rows are selected whole and nothing can be edited.
    rowList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rowList->setSelectionBehavior(QAbstractItemView::SelectRows);
    rowList->setWordWrap(false);
    rowList->setColumnWidth(0, 45);
    rowList->setColumnWidth(1, 220);
    rowList->setColumnWidth(2, 190);
    rowList->horizontalHeader()->setStretchLastSection(true);

    lblResult->setObjectName(QStringLiteral("lblResult"));
    lblResult->setGeometry(18, 288, 585, 19);
    chkAddPayees->setObjectName(QStringLiteral("chkAddPayees"));
    chkAddPayees->move(18, 312);
    chkAddPayees->adjustSize();

    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setGeometry(352, 9, 75, 25);
    // Enter prints, but only after ShowRows has enabled the button.
    btnPrint->setDefault(true);
    btnSavePdf->setObjectName(QStringLiteral("btnSavePdf"));
    btnSavePdf->setGeometry(432, 9, 90, 25);
    btnSavePdf->setAutoDefault(false);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(528, 9, 75, 25);
    btnClose->setAutoDefault(false);

    openDialog->setObjectName(QStringLiteral("openDialog"));
    openDialog->setWindowTitle(QStringLiteral("Select Batch File"));
    openDialog->setFileMode(QFileDialog::ExistingFile);
    openDialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Upper-case extensions are listed as well, for file systems that match names by case.
    openDialog->setNameFilters(
        {QStringLiteral("Text files (*.txt *.TXT *.tsv *.TSV)"), QStringLiteral("All files (*)")});
    saveDialog->setObjectName(QStringLiteral("saveDialog"));
    saveDialog->setWindowTitle(QStringLiteral("Save Cheques as PDF"));
    saveDialog->setFileMode(QFileDialog::AnyFile);
    saveDialog->setAcceptMode(QFileDialog::AcceptSave);
    saveDialog->setNameFilter(QStringLiteral("PDF (*.pdf)"));
    saveDialog->setDefaultSuffix(QStringLiteral("pdf"));

    // ChoosePrinter is a member, so another chooser can replace this one. It returns false when
    // the dialog is cancelled, and Print then does nothing.
    ChoosePrinter = [this](QPrinter &printer) {
        QPrintDialog dialog(&printer, this);
        dialog.setWindowTitle(QStringLiteral("Print Batch"));
        return dialog.exec() == QDialog::Accepted;
    };

    connect(btnOpen, &QPushButton::clicked, this, &TfrmDlgBatch::btnOpenClick);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmDlgBatch::btnPrintClick);
    connect(btnSavePdf, &QPushButton::clicked, this, &TfrmDlgBatch::btnSavePdfClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // With no file yet, this gives an empty table, the hint text, and Print and PDF disabled.
    ShowRows();
}

void TfrmDlgBatch::Execute()
{
    btnOpen->setFocus();
    exec();
}

void TfrmDlgBatch::btnOpenClick()
{
    const QString file = ChooseFile(*openDialog);
    // An empty result leaves the batch and the path shown as they were.
    if (!file.isEmpty())
        LoadFile(file);
}

void TfrmDlgBatch::LoadFile(const QString &fileName)
{
    // The path is set before the read, so a file full of errors still counts as opened and
    // ShowRows reports the errors instead of the hint.
    edPath->setText(QDir::toNativeSeparators(fileName));
    FBatch = ReadBatchFile(fileName, FReport);
    ShowRows();
}

void TfrmDlgBatch::ShowRows()
{
    // Each row of the file once, in file order: its cheque, or everything wrong with it.
    std::map<int, QStringList> errors;
    // Errors are grouped by row number, since one row can have several.
    for (const TBatchError &error : FBatch.Errors)
        errors[error.Row].append(error.Detail());
    std::map<int, const TBatchCheque *> cheques;
    // These pointers into FBatch.Cheques are used only within this method, while FBatch does not
    // change.
    for (const TBatchCheque &cheque : FBatch.Cheques)
        cheques[cheque.Row] = &cheque;
    // Error rows are entered as true first, and emplace never overwrites them, so a row with both
    // a cheque and errors shows its errors. Example: errors on row 3 and cheques on rows 2 and 3
    // give {2: false, 3: true}.
    std::map<int, bool> rows;
    for (const auto &entry : errors)
        rows[entry.first] = true;
    for (const auto &entry : cheques)
        rows.emplace(entry.first, false);

    // Setting the count to zero first drops the old items and spans before the new rows are made.
    rowList->setRowCount(0);
    rowList->setRowCount(int(rows.size()));
    int line = 0;
    for (const auto &[row, bad] : rows) {
        // The map sorts by row, so an entry with row 0 comes first and gets a blank number cell.
        rowList->setItem(line, 0, new QTableWidgetItem(row == 0 ? QString() : QString::number(row)));
        if (bad) {
            // One line per error, the row as tall as they need.
            auto *item = new QTableWidgetItem(errors[row].join(QLatin1Char('\n')));
            item->setForeground(Qt::red);
            item->setToolTip(item->text());
            rowList->setItem(line, 1, item);
            // The error text covers the Bank, Payee and Amount columns.
            rowList->setSpan(line, 1, 1, 3);
            // Example: three errors at a line spacing of 16 pixels give a row 3 × 16 + 8 = 56
            // pixels tall.
            rowList->setRowHeight(line, int(errors[row].size()) * rowList->fontMetrics().lineSpacing() + 8);
        } else {
            const TBatchCheque &cheque = *cheques[row];
            rowList->setItem(line, 1, new QTableWidgetItem(cheque.Bank));
            rowList->setItem(line, 2, new QTableWidgetItem(cheque.Payee));
            auto *amount =
                new QTableWidgetItem(FormatAmount(AmountFigureFormat(false, cheque.Amount), cheque.Amount));
            amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            rowList->setItem(line, 3, amount);
        }
        ++line;
    }

    // Printing needs a file and not one error, so a single bad row blocks the whole batch,
    // including its good cheques.
    const bool ready = !edPath->text().isEmpty() && FBatch.Errors.empty();
    if (edPath->text().isEmpty())
        lblResult->setText(QStringLiteral("Choose a tab-separated file with the columns Bank and Amount."));
    else if (ready)
        lblResult->setText(QStringLiteral("%1 cheques are ready to print.").arg(FBatch.Cheques.size()));
    else
        lblResult->setText(
            QStringLiteral("%1 errors: correct the file and open it again. Nothing can be printed.")
                .arg(FBatch.Errors.size()));
    btnPrint->setEnabled(ready);
    btnSavePdf->setEnabled(ready);
}

void TfrmDlgBatch::btnPrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!ChoosePrinter(printer))
        return;
    // "Print to file" writes one document: every cheque must go into it, not overwrite it.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // In this case PrintBatchToPdf writes the file itself from the name the printer dialog
        // set.
        const QString fileName = printer.outputFileName();
        Run(QDir::toNativeSeparators(fileName), true, [&](const TBatchControl &control) {
            return PrintBatchToPdf(FReport, FBatch.Cheques, fileName, control);
        });
        return;
    }
    // Any other choice prints through the printer device and is reported under the printer's name.
    TPrinterDeviceTarget target(printer);
    Run(printer.printerName(), false,
        [&](const TBatchControl &control) { return PrintBatch(FReport, FBatch.Cheques, target, control); });
}

void TfrmDlgBatch::btnSavePdfClick()
{
    saveDialog->selectFile(QStringLiteral("cheques.pdf"));
    const QString fileName = ChooseFile(*saveDialog);
    // A cancelled save dialog gives an empty name, and nothing is printed.
    if (fileName.isEmpty())
        return;
    Run(QDir::toNativeSeparators(fileName), true, [&](const TBatchControl &control) {
        return PrintBatchToPdf(FReport, FBatch.Cheques, fileName, control);
    });
}

// "where" names the output in the summary and "pdf" tells BatchSummary it was a file. The print
// function does the work and reports through control, and Run calls it before returning.
void TfrmDlgBatch::Run(const QString &where, bool pdf,
                       const std::function<TBatchOutcome(const TBatchControl &control)> &print)
{
    QStringList failures;
    // Payees are added before printing starts, so they stay added even if the print later fails or
    // is cancelled. Each failure line joins the final report.
    if (chkAddPayees->isChecked()) {
        QStringList names;
        for (const TBatchCheque &cheque : FBatch.Cheques)
            names.append(cheque.Payee);
        FPayees.AddNew(names, [&](const QString &line) { failures.append(line); });
    }

    QProgressDialog progress(QStringLiteral("Printing the cheques..."), QStringLiteral("Cancel"), 0,
                             int(FBatch.Cheques.size()), this);
    progress.setWindowTitle(windowTitle());
    // WindowModal blocks only this dialog, not the rest of the program.
    progress.setWindowModality(Qt::WindowModal);
    // Only a batch that takes a while shows the window.
    progress.setMinimumDuration(500);
    progress.setValue(0);
    // The print code reads this flag through control.Cancel, and each Progress call copies the
    // dialog's Cancel state into it.
    std::atomic_bool cancel{false};
    TBatchControl control;
    control.Cancel = &cancel;
    control.Progress = [&](int done, int) {
        progress.setValue(done);
        // Because the dialog is modal, setValue processes events, so a click on Cancel is noticed
        // only at these callbacks.
        cancel.store(progress.wasCanceled());
    };
    const TBatchOutcome outcome = print(control);
    progress.reset();

    // The summary comes first, so a size of 1 means no payee failed to be added.
    failures.prepend(BatchSummary(outcome, where, pdf));
    // An information box shows only when the outcome is complete and no payee failed; otherwise
    // the whole report shows as an error.
    if (outcome.Complete() && failures.size() == 1)
        VTMessages::Info(this, failures.join(QLatin1Char('\n')));
    else
        VTMessages::Error(this, failures.join(QLatin1Char('\n')));
}
