#pragma once

#include "data/Account.h"
#include "data/RegisterRow.h"
#include "ui/VTFrmBase.h"

#include <memory>

class ChequeRegister;

namespace Ui {
class MoneyRowDialog;
}

// Adds a deposit or a withdrawal to an account's register: its date (today at first), amount and
// remark. OK checks the amount (a wrong one is named and gets the focus) and stores the row.
class MoneyRowDialog : public TfrmVTBaseDlg
{
    Q_OBJECT

public:
    // kind: RowKind::Deposit or RowKind::Withdrawal.
    MoneyRowDialog(ChequeRegister &chequeRegister, const Account &account, RowKind kind,
                   QWidget *parent = nullptr);
    ~MoneyRowDialog() override;

    void accept() override;

private:
    std::unique_ptr<Ui::MoneyRowDialog> ui;
    ChequeRegister &chequeRegister;
    const Account account;
    const RowKind kind;
};
