#pragma once

#include "data/AccountList.h"
#include "ui/VTFrmBase.h"

#include <QVector>
#include <memory>
#include <optional>

class TdmMain;
class TdmReportBase;

namespace Ui {
class AccountEditor;
}

// Adds or changes one account with its cheque books. Nothing is stored before OK, which checks
// every field (a wrong one is named and gets the focus) and stores the account and the books
// added or deleted in one transaction.
class AccountEditor : public TfrmVTBaseDlg
{
    Q_OBJECT

public:
    // banks: the catalogue the account's bank is chosen from.
    AccountEditor(TdmMain &main, const TdmReportBase &banks, QWidget *parent = nullptr);
    ~AccountEditor() override;

    // Shows a stored account and its cheque books; without one the editor adds a new account.
    void SetAccount(const Account &account);
    // The account as OK stored it, with its ID.
    const Account &StoredAccount() const { return account; }

    void accept() override;

private:
    void BankChanged();
    void AddBookClicked();
    void DeleteBookClicked();
    void ShowBooks();
    // The account the fields give; none, after saying which field is wrong, when one is.
    std::optional<Account> EditedAccount();
    // Says what is wrong and puts the caret in the field.
    void Refuse(const QString &problem, QWidget *field);

    std::unique_ptr<Ui::AccountEditor> ui;
    TdmMain &dataMain;
    AccountList accounts;
    const TdmReportBase &banks;
    Account account;
    QVector<ChequeBook> books;       // as listed: the stored ones and the new ones (ID 0)
    QVector<int64_t> deletedBookIds; // stored books that OK deletes
};
