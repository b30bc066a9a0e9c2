#pragma once

#include "data/AccountList.h"
#include "ui/VTFrmBase.h"

#include <QVector>
#include <memory>
#include <optional>

class TdmMain;
class TdmReportBase;

namespace Ui {
class AccountListDialog;
}

// The accounts with their bank and next leaf; Add and Edit open the account editor, Delete asks
// first and says how many register rows go with the account.
class AccountListDialog : public TfrmVTBaseDlg
{
    Q_OBJECT

public:
    // banks: the catalogue that names the accounts' banks.
    AccountListDialog(TdmMain &main, const TdmReportBase &banks, QWidget *parent = nullptr);
    ~AccountListDialog() override;

private:
    // Reads the accounts again and highlights the one with that ID (the first when it is not listed).
    void ShowAccounts(int64_t currentId = 0);
    void AddClicked();
    void EditClicked();
    void DeleteClicked();
    // Runs the editor on the account (a new one when its ID is 0) and shows the list as it stored it.
    void RunEditor(const Account &account);
    std::optional<Account> CurrentAccount() const;

    std::unique_ptr<Ui::AccountListDialog> ui;
    TdmMain &dataMain;
    AccountList accounts;
    const TdmReportBase &banks;
    QVector<Account> listed; // in the table's order
};
