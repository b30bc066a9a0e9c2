#pragma once

#include "amount/Money.h"
#include "data/AccountList.h"
#include "data/ChequeRegister.h"

#include <QMainWindow>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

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
// With an account chosen, the cheque prints on the account's bank and next leaf and is recorded in
// its register.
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
    // Lists "(none)" and the accounts, keeping the account chosen while it is still listed.
    void FillAccounts();
    void cbAccountChange(int index);
    // The leaf box: the chosen account's next free leaf, or a message that it has none. After a
    // print on the leaf printed, the leaf after it when that is free: the next one in the printer,
    // whatever leaf was skipped before.
    void ShowNextLeaf(const QString &printed = QString());
    // The account chosen in the Account box; none for "(none)".
    std::optional<Account> ChosenAccount() const;
    // Checks, prints and records the cheque from the account, then asks whether it printed
    // correctly; true when a page reached the printer.
    bool PrintFromChosenAccount(const Account &account, const ChequeRequest &request);
    void AskPrintedCorrectly(const RegisterRow &row);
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
    AccountList FAccounts;
    ChequeRegister FRegister;
    QVector<Account> FAccountRows; // the accounts of the Account box after "(none)"
    uint8_t FWordingMode = 0;
};
