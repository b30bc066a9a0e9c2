/*
 * Lists the accounts in a table and opens the editor or deletes them. ShowAccounts reads the
 * accounts into listed, whose order is the table's row order, so CurrentAccount turns the selected
 * row back into an Account. Every add, edit or delete ends by reading the list again, and Edit and
 * Delete are enabled only while a row is selected. Delete counts the account's register rows
 * before asking, then counts again inside a transaction, so the deletion only goes ahead on the
 * count the user was shown.
 */
#include "ui/AccountListDialog.h"

#include "ui_AccountListDialog.h"

#include "cheque/VTDataReportBase.h"
#include "common/Error.h"
#include "data/Transaction.h"
#include "ui/AccountEditor.h"
#include "ui/MessageBoxes.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <iterator>

namespace {

// Wording of the count in the delete question: 1 gives "1 register row", 3 gives "3 register
// rows".
QString RowsText(int rows)
{
    return rows == 1 ? QStringLiteral("1 register row") : QStringLiteral("%1 register rows").arg(rows);
}

} // namespace

AccountListDialog::AccountListDialog(TdmMain &main, const TdmReportBase &banks, QWidget *parent)
    : TfrmVTBaseDlg(parent), ui(std::make_unique<Ui::AccountListDialog>()), dataMain(main), accounts(main),
      banks(banks)
{
    ui->setupUi(this);
    FinishForm(ui->buttonBar);
    QHeaderView &header = *ui->accountTable->horizontalHeader();
    header.setSectionResizeMode(QHeaderView::ResizeToContents);
    // The bank column takes the width the others leave; every other column fits its content.
    header.setSectionResizeMode(2, QHeaderView::Stretch);

    connect(ui->addButton, &QPushButton::clicked, this, &AccountListDialog::AddClicked);
    connect(ui->editButton, &QPushButton::clicked, this, &AccountListDialog::EditClicked);
    connect(ui->deleteButton, &QPushButton::clicked, this, &AccountListDialog::DeleteClicked);
    connect(ui->accountTable, &QTableWidget::cellDoubleClicked, this, &AccountListDialog::EditClicked);
    // The same check that ends ShowAccounts, run again whenever the selection changes.
    connect(ui->accountTable, &QTableWidget::itemSelectionChanged, this, [this] {
        const bool chosen = CurrentAccount().has_value();
        ui->editButton->setEnabled(chosen);
        ui->deleteButton->setEnabled(chosen);
    });
    ShowAccounts();
}

AccountListDialog::~AccountListDialog() = default;

void AccountListDialog::ShowAccounts(int64_t currentId)
{
    try {
        listed = accounts.List();
        QTableWidget &table = *ui->accountTable;
        table.clearSelection();
        table.setRowCount(int(listed.size()));
        // The first row is chosen unless an account's ID equals currentId; -1 only for an empty
        // list, so nothing is selected then.
        int current = listed.isEmpty() ? -1 : 0;
        for (int row = 0; row < listed.size(); ++row) {
            const Account &account = listed.at(row);
            const QString bank = banks.cdsBank().NameOf(account.BankId);
            // Columns: name, number, bank, next leaf. A bank ID missing from the catalogue shows
            // as "(bank 7 is not in the list)" for ID 7, and an account without a next leaf shows
            // "(none)".
            const QString cells[] = {account.Name, account.Number,
                                     bank.isEmpty() ? tr("(bank %1 is not in the list)").arg(account.BankId)
                                                    : bank,
                                     accounts.NextLeaf(account.Id).value_or(tr("(none)"))};
            for (int column = 0; column < int(std::size(cells)); ++column)
                table.setItem(row, column, new QTableWidgetItem(cells[column]));
            if (account.Id == currentId)
                current = row;
        }
        if (current >= 0)
            table.selectRow(current);
    } catch (const Error &e) {
        // A read error is shown here instead of leaving the dialog; the buttons below are still
        // set from whatever is selected.
        MessageBoxes::Error(this, e.Message());
    }
    // Runs after an error too, so Edit and Delete never stay enabled without a selected account.
    const bool chosen = CurrentAccount().has_value();
    ui->editButton->setEnabled(chosen);
    ui->deleteButton->setEnabled(chosen);
}

std::optional<Account> AccountListDialog::CurrentAccount() const
{
    const QList<QTableWidgetItem *> selected = ui->accountTable->selectedItems();
    // A selected row past the end of listed gives no account rather than reading outside it.
    if (selected.isEmpty() || selected.first()->row() >= listed.size())
        return std::nullopt;
    return listed.at(selected.first()->row());
}

void AccountListDialog::RunEditor(const Account &account)
{
    try {
        AccountEditor editor(dataMain, banks, this);
        editor.SetAccount(account);
        // Cancel leaves the list as it is; on OK the list is read again and the stored account,
        // new or changed, is highlighted by its ID.
        if (editor.exec() == QDialog::Accepted)
            ShowAccounts(editor.StoredAccount().Id);
    } catch (const Error &e) {
        // The account's books could not be read.
        MessageBoxes::Error(this, e.Message());
    }
}

void AccountListDialog::AddClicked()
{
    // A default Account has no stored ID, so the editor adds a new account.
    RunEditor(Account());
}

void AccountListDialog::EditClicked()
{
    // Nothing happens when no row is selected, for a double-click as for the button.
    if (const std::optional<Account> account = CurrentAccount())
        RunEditor(*account);
}

void AccountListDialog::DeleteClicked()
{
    const std::optional<Account> account = CurrentAccount();
    if (!account)
        return;
    try {
        int rows = accounts.RegisterRowCount(account->Id);
        // Repeats until the count shown in the question equals the count found inside the
        // transaction: with 4 rows asked about and 5 found, the question is asked again about 5.
        for (;;) {
            QString question = tr("Delete the account %1 (%2)?").arg(account->Name, account->Number);
            if (rows > 0)
                question += tr("\n\nIts %1 (cheques, deposits and withdrawals) will be deleted with it.")
                                .arg(RowsText(rows));
            // No ends here, without deleting and without reading the list again.
            if (!MessageBoxes::Question(this, question))
                return;
            // Counted again with the delete: rows recorded while the question was open are asked
            // about first.
            Transaction unit(dataMain);
            const int now = accounts.RegisterRowCount(account->Id);
            if (now == rows) {
                // Deleted and committed under the same transaction as the recount; when the count
                // differs, the unit ends without Commit and the loop asks again.
                accounts.Delete(account->Id);
                unit.Commit();
                break;
            }
            rows = now;
        }
    } catch (const Error &e) {
        MessageBoxes::Error(this, e.Message());
    }
    // Read again after a delete or an error; with no ID given, the first row is highlighted.
    ShowAccounts();
}
