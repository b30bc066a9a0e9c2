#pragma once

#include "batch/BatchFile.h"
#include "data/Account.h"
#include "ui/VTFrmBase.h"

#include <QHash>
#include <functional>
#include <memory>

class QFileDialog;
class QPrinter;
class TdmMain;
class TdmOptions;
class TdmPayee;
class TdmReportIN;
class ReportOutputTarget;
struct BatchOutcome;
struct BatchControl;

namespace Ui {
class BatchDialog;
}

// Prints the cheques of a tab-separated batch file: the file is checked row by row and shown in
// a list; when every row is right, all cheques go to the printer after one printer dialog, or into
// one PDF file. A row with an Account prints from the account and is recorded in its register as
// it is sent, as vtcheque batch does.
class BatchDialog : public TfrmVTBaseDlg
{
    Q_OBJECT

public:
    BatchDialog(TdmMain &main, TdmOptions &options, TdmReportIN &report, TdmPayee &payees,
                QWidget *parent = nullptr);
    ~BatchDialog() override;

    void Execute();
    // Reads and checks the file, its rows from accounts with the data file, and shows the result in
    // the list.
    void LoadFile(const QString &fileName);

    // Runs the printer dialog on the printer; false when cancelled. Tests may answer it.
    std::function<bool(QPrinter &printer)> ChoosePrinter;

private:
    void btnOpenClick();
    void btnPrintClick();
    void btnSavePdfClick();
    void ShowRows();
    // Adds the payees when asked, runs the batch under a progress window with Cancel and says
    // how it went.
    void Run(const QString &where, bool pdf,
             const std::function<BatchOutcome(const BatchControl &control)> &print);

    std::unique_ptr<Ui::BatchDialog> ui;
    QFileDialog *openDialog;
    QFileDialog *saveDialog;
    TdmMain &FMain;
    TdmOptions &FOptions;
    TdmReportIN &FReport;
    TdmPayee &FPayees;
    QString FFileName;
    BatchFile FBatch;
    QHash<int64_t, Account> FAccounts; // the accounts of the rows, by ID
    int FRecordedRows = 0;             // rows left out as recorded by an earlier run
};
