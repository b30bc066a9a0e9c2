#pragma once

#include "batch/BatchFile.h"
#include "ui/VTFrmBase.h"

#include <functional>
#include <memory>

class QFileDialog;
class QPrinter;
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
// one PDF file.
class BatchDialog : public TfrmVTBaseDlg
{
    Q_OBJECT

public:
    BatchDialog(TdmReportIN &report, TdmPayee &payees, QWidget *parent = nullptr);
    ~BatchDialog() override;

    void Execute();
    // Reads and checks the file and shows the result in the list.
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
    TdmReportIN &FReport;
    TdmPayee &FPayees;
    BatchFile FBatch;
};
