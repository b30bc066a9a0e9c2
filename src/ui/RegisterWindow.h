#pragma once

#include "data/AccountList.h"
#include "data/ChequeRegister.h"
#include "ui/VTFrmBase.h"

#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class QFileDialog;
class RegisterTableModel;
class ReportOutputTarget;
class TdmMain;
class TdmReportBase;
class TVTOptions;

namespace Ui {
class RegisterWindow;
}

// The cheque register: the rows of one account or all, by cheque date, narrowed by a date range,
// a status and part of the payee; the total of the rows shown and, for one account, its balance.
// The rows are read from the data file when the account changes; the dates, the status and the
// payee are judged on the rows read. Void, Mark Cleared, Undo Clear and Reprint act on the rows
// selected; deposits and withdrawals are added to the account chosen; the rows shown go into a
// CSV file or a PDF report; Positive Pay reports the account's cheques to its bank.
class RegisterWindow : public TfrmVTBaseDlg
{
    Q_OBJECT

public:
    // report, options and output: what the cheque window prints with, for Reprint.
    RegisterWindow(TdmMain &main, TdmReportBase &report, TVTOptions &options, ReportOutputTarget &output,
                   QWidget *parent = nullptr);
    ~RegisterWindow() override;

private:
    // Reads the rows of the account chosen again, keeping the rows selected selected.
    void ReadRows();
    // Shows the rows read that the dates, the status and the payee let through.
    void ApplyFilter();
    void ShowTotals();
    void UpdateActions();
    std::optional<Account> ChosenAccount() const;
    std::optional<Account> AccountOf(int64_t accountId) const;
    QVector<RegisterRow> SelectedRows() const;
    // Runs the change on each row in one transaction (all or none), then shows the rows again;
    // a refusal is shown.
    void ChangeRows(const QVector<RegisterRow> &rows, const std::function<void(const RegisterRow &)> &change);

    void VoidClicked();
    void ClearClicked();
    void UndoClearClicked();
    void ReprintClicked();
    void AddMoneyClicked(RowKind kind);
    void ExportCsvClicked();
    void PrintReportClicked();
    void PositivePayClicked();

    std::unique_ptr<Ui::RegisterWindow> ui;
    QFileDialog *csvDialog;
    QFileDialog *pdfDialog;
    RegisterTableModel *model;
    TdmMain &dataMain;
    TdmReportBase &report;
    TVTOptions &options;
    ReportOutputTarget &output;
    ChequeRegister chequeRegister;
    AccountList accounts;
    QVector<Account> accountList;
    std::optional<AccountTotals> totals; // of the account chosen, as last read
};
