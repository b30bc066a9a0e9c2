#pragma once

#include "amount/Money.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class ListFilter;
class TdmMain;
class TdmOptions;
class TdmPayee;
class TdmReportIN;
class ReportOutputTarget;

namespace Ui {
class TfrmMain;
}

// The one-screen cheque entry form: bank, date, payee, amount, crossing and wording, and Print.
class TfrmMain : public QMainWindow
{
    Q_OBJECT

public:
    TfrmMain(TdmMain &main, TdmOptions &options, TdmPayee &payees, TdmReportIN &report,
             ReportOutputTarget &output, QWidget *parent = nullptr);
    ~TfrmMain() override;

    // The dialogs this window opens; the program fills them in, tests may answer them.
    std::function<QString()> ChoosePayee; // the chosen payee, empty when none
    // Runs the wording dialog on (mode, text, left to right); false when cancelled.
    std::function<bool(uint8_t &mode, QString &wording, bool &leftToRight)> ChooseWording;
    std::function<void()> ShowAbout;
    std::function<void()> ShowAccounts;      // the account list
    std::function<void()> ShowOptions;       // the options dialog
    std::function<void()> ShowEnvelopePrint; // the print-envelope dialog
    std::function<void()> PrintBatch;        // the batch-printing dialog
    std::function<void()> ShowRegister;      // the cheque register
    std::function<void()> CheckForUpdate;    // a manual update check that always reports

    // The amount as typed, in ten-thousandths; 0 when the box is empty or unreadable.
    Money AmountValue() const;
    uint8_t WordingMode() const { return FWordingMode; }

    // Visible drop-down rows of the bank list for its number of entries.
    static int BankListRows(int entries);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillControls();
    void SetUpPayeeBox();
    void ConnectControls();
    void ConnectMenus();
    void cbBankChange(int index);
    void chkPayeeClick();
    void chkAmountClick();
    void btnPrintClick();
    void btnPayeeClick();
    void btnWordingClick();
    void RequestBankSupport();
    void ShowWording(const QString &text, bool leftToRight);
    void FocusAmount();

    std::unique_ptr<Ui::TfrmMain> ui;
    TdmMain &FMain;
    TdmOptions &FOptions;
    TdmPayee &FPayees;
    ListFilter *FPayeeOffer = nullptr;
    TdmReportIN &FReport;
    ReportOutputTarget &FOutput;
    uint8_t FWordingMode = 0;
};
