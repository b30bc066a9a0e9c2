/*
 * Builds the dialog from its form, titles it by the kind of row and the account number, and on OK
 * checks the typed amount before handing the row to the register. A failed check or an Error
 * thrown by the register is shown in a message box and keeps the dialog open; the base class's
 * accept runs only after the register has stored the row.
 */
#include "ui/MoneyRowDialog.h"

#include "ui_MoneyRowDialog.h"

#include "amount/Money.h"
#include "common/Error.h"
#include "data/ChequeRegister.h"
#include "ui/MessageBoxes.h"

MoneyRowDialog::MoneyRowDialog(ChequeRegister &chequeRegister, const Account &account, RowKind kind,
                               QWidget *parent)
    : TfrmVTBaseDlg(parent), ui(std::make_unique<Ui::MoneyRowDialog>()), chequeRegister(chequeRegister),
      account(account), kind(kind)
{
    ui->setupUi(this);
    FinishForm(ui->buttonBar);
    const bool deposit = kind == RowKind::Deposit;
    setWindowTitle(deposit ? tr("Add Deposit to %1").arg(account.Number)
                           : tr("Add Withdrawal from %1").arg(account.Number));
    ui->dateEdit->setDate(QDate::currentDate());
    ui->remarkEdit->setMaxLength(ChequeRegister::MaxRemarkLength);
    connect(ui->okButton, &QPushButton::clicked, this, &MoneyRowDialog::accept);
    ui->amountEdit->setFocus();
}

MoneyRowDialog::~MoneyRowDialog() = default;

void MoneyRowDialog::accept()
{
    const QString amount = ui->amountEdit->text().trimmed();
    // An empty field gets its own message before MoneyProblem is asked. ParseMoney runs only on
    // text that MoneyProblem passed, so zero or a negative amount is refused here and never
    // reaches the register.
    QString problem = amount.isEmpty() ? tr("Type the amount.") : MoneyProblem(amount);
    if (problem.isEmpty() && ParseMoney(amount) <= 0)
        problem = tr("The amount must be above 0.");
    if (!problem.isEmpty()) {
        MessageBoxes::Error(this, problem);
        ui->amountEdit->setFocus();
        ui->amountEdit->selectAll();
        return;
    }
    try {
        const QDate date = ui->dateEdit->date();
        const QString remark = ui->remarkEdit->text().trimmed();
        if (kind == RowKind::Deposit)
            chequeRegister.AddDeposit(account.Id, date, ParseMoney(amount), remark);
        else
            chequeRegister.AddWithdrawal(account.Id, date, ParseMoney(amount), remark);
    } catch (const Error &e) {
        MessageBoxes::Error(this, e.Message());
        return;
    }
    TfrmVTBaseDlg::accept();
}
