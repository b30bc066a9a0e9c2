/*
 * A dialog that edits an account and its cheque books. SetAccount fills the controls and loads the
 * stored books into an in-memory list. Adding and deleting books changes only that list, plus a
 * list of stored book ids to delete. When the dialog is accepted, EditedAccount validates the
 * form, and accept then writes the account, the deletions and the unsaved books (those with Id 0)
 * in one transaction. Stored books are only ever kept or deleted, never changed. The constructor
 * ends with SetAccount(Account()), so the form starts as a new account.
 */
#include "ui/AccountEditor.h"

#include "ui_AccountEditor.h"

#include "amount/AmountFigures.h"
#include "cheque/VTDataReportBase.h"
#include "common/Error.h"
#include "data/Transaction.h"
#include "options/OptionTable.h"
#include "ui/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <algorithm>
#include <iterator>
#include <tuple>

namespace {

// The Qt pattern for day/month/year, used for the received column of the book table.
const QString DateShown = QStringLiteral("dd/MM/yyyy");

} // namespace

AccountEditor::AccountEditor(TdmMain &main, const TdmReportBase &banks, QWidget *parent)
    : TfrmVTBaseDlg(parent), ui(std::make_unique<Ui::AccountEditor>()), dataMain(main), accounts(main),
      banks(banks)
{
    ui->setupUi(this);
    FinishForm(ui->buttonBar);

    // Each item carries its bank's ID as data, so findData and currentData convert between the
    // combo and Account::BankId.
    for (const BankRow &bank : banks.cdsBank())
        ui->bankCombo->addItem(bank.Name, bank.ID);
    // The account's overrides take the same limits as the printer options they replace: -1000 to
    // 1000 for the offsets and -100 to 100 for the width extension.
    const std::pair<QSpinBox *, OptionKey> ranges[] = {{ui->offsetXSpin, OptionKey::PrinterOffsetX},
                                                       {ui->offsetYSpin, OptionKey::PrinterOffsetY},
                                                       {ui->widthExtSpin, OptionKey::PrinterWidthExt}};
    for (const auto &[spin, key] : ranges)
        spin->setRange(StoredOptionOf(key).minimum, StoredOptionOf(key).maximum);
    // Each check box says whether the account overrides a setting. Its value control is usable
    // only while the box is ticked. The shift value is itself a check box, so it is paired here as
    // a plain QWidget.
    const std::pair<QCheckBox *, QWidget *> overrides[] = {{ui->offsetXCheck, ui->offsetXSpin},
                                                           {ui->offsetYCheck, ui->offsetYSpin},
                                                           {ui->widthExtCheck, ui->widthExtSpin},
                                                           {ui->acPayeeShiftCheck, ui->acPayeeShiftValue}};
    for (const auto &[use, value] : overrides)
        connect(use, &QCheckBox::toggled, value, &QWidget::setEnabled);
    QHeaderView &bookColumns = *ui->bookTable->horizontalHeader();
    bookColumns.setSectionResizeMode(QHeaderView::ResizeToContents);
    // The earlier columns fit their contents, and the last one fills the remaining width.
    bookColumns.setSectionResizeMode(bookColumns.count() - 1, QHeaderView::Stretch);
    // A new book's received date starts at today.
    ui->receivedDate->setDate(QDate::currentDate());

    connect(ui->bankCombo, &QComboBox::currentIndexChanged, this, &AccountEditor::BankChanged);
    connect(ui->addBookButton, &QPushButton::clicked, this, &AccountEditor::AddBookClicked);
    connect(ui->deleteBookButton, &QPushButton::clicked, this, &AccountEditor::DeleteBookClicked);
    connect(ui->bookTable, &QTableWidget::itemSelectionChanged, this,
            [this] { ui->deleteBookButton->setEnabled(!ui->bookTable->selectedItems().isEmpty()); });

    // This sets the title and clears every control, just as opening a new account would.
    SetAccount(Account());
}

AccountEditor::~AccountEditor() = default;

// A copy of the account is kept so that EditedAccount can carry over the fields the form does not
// show, such as Id.
void AccountEditor::SetAccount(const Account &shown)
{
    account = shown;
    setWindowTitle(shown.Id == 0 ? tr("New Account") : tr("Account %1").arg(shown.Number));
    ui->numberEdit->setText(shown.Number);
    ui->nameEdit->setText(shown.Name);
    // None chosen for a new account, and for a bank that the catalogue no longer has.
    ui->bankCombo->setCurrentIndex(ui->bankCombo->findData(shown.BankId));
    // This is called directly because setCurrentIndex emits no signal when the index stays the
    // same. Without the call, the alternate-layout box could keep the state left by the previous
    // account.
    BankChanged();
    // The stored choice shows only when the chosen bank has an alternate layout; otherwise the box
    // stays unticked.
    ui->alternateCheck->setChecked(ui->alternateCheck->isEnabled() && shown.AlternateLayout);
    ui->ifscEdit->setText(shown.Ifsc);
    ui->micrEdit->setText(shown.Micr);
    ui->shortNumberEdit->setText(shown.ShortNumber);
    ui->tranCodeEdit->setText(shown.TransactionCode);
    ui->ppsThresholdEdit->setText(GroupedAmount(shown.PositivePayThreshold));
    const std::tuple<QCheckBox *, QSpinBox *, std::optional<int32_t>> overrides[] = {
        {ui->offsetXCheck, ui->offsetXSpin, shown.PrinterOffsetX},
        {ui->offsetYCheck, ui->offsetYSpin, shown.PrinterOffsetY},
        {ui->widthExtCheck, ui->widthExtSpin, shown.PrinterWidthExt}};
    // A missing override shows an unticked box with the value 0.
    for (const auto &[use, spin, value] : overrides) {
        use->setChecked(value.has_value());
        spin->setValue(value.value_or(0));
    }
    ui->acPayeeShiftCheck->setChecked(shown.ShiftAcPayee.has_value());
    // The optional shift is split over two boxes: the outer box says whether the account sets it,
    // and the inner box holds the value.
    ui->acPayeeShiftValue->setChecked(shown.ShiftAcPayee.value_or(false));

    // A new account has no stored books to load. Clearing the pending deletions keeps deletions
    // from an account shown earlier from being applied to this one.
    books = shown.Id == 0 ? QVector<ChequeBook>() : accounts.Books(shown.Id);
    deletedBookIds.clear();
    ShowBooks();
    ui->numberEdit->setFocus();
}

void AccountEditor::BankChanged()
{
    const QVariant bank = ui->bankCombo->currentData();
    const bool hasAlternate = bank.isValid() && banks.HasAlternateLayout(bank.toInt());
    ui->alternateCheck->setEnabled(hasAlternate);
    if (!hasAlternate)
        ui->alternateCheck->setChecked(false);
}

void AccountEditor::ShowBooks()
{
    // The whole table is rebuilt from the books list. setItem hands each new item to the table and
    // replaces the one already in that cell.
    QTableWidget &table = *ui->bookTable;
    table.setRowCount(int(books.size()));
    for (int row = 0; row < books.size(); ++row) {
        const ChequeBook &book = books.at(row);
        // The columns are first leaf, last leaf, received date, and usage, for example "3 of 50".
        const QString cells[] = {book.FirstLeaf, book.LastLeaf, book.Received.toString(DateShown),
                                 tr("%1 of %2").arg(book.UsedLeaves).arg(book.LeafCount())};
        for (int column = 0; column < int(std::size(cells)); ++column)
            table.setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    // After a rebuild, Delete stays enabled only if some row is still selected.
    ui->deleteBookButton->setEnabled(!table.selectedItems().isEmpty());
}

// Shows the problem, then puts the cursor back in the field at fault. The text of a line edit is
// selected, so typing replaces it.
void AccountEditor::Refuse(const QString &problem, QWidget *field)
{
    MessageBoxes::Error(this, problem);
    field->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
}

void AccountEditor::AddBookClicked()
{
    ChequeBook book;
    book.FirstLeaf = ui->firstLeafEdit->text().trimmed();
    book.LastLeaf = ui->lastLeafEdit->text().trimmed();
    book.Received = ui->receivedDate->date();
    // The first leaf is checked on its own so that its error points at the first-leaf field.
    // Problems with the range and overlaps point at the last-leaf field.
    QString problem = LeafProblem(book.FirstLeaf, tr("first leaf"));
    if (!problem.isEmpty())
        return Refuse(problem, ui->firstLeafEdit);
    problem = ChequeBookProblem(book);
    // Only the first overlap found is kept, and once a problem exists the remaining books are not
    // compared.
    for (const ChequeBook &listed : std::as_const(books))
        if (problem.isEmpty())
            problem = BookOverlapProblem(book, listed);
    if (!problem.isEmpty())
        return Refuse(problem, ui->lastLeafEdit);

    // For a new account this is still 0; accept sets the id again before storing the book.
    book.AccountId = account.Id;
    // Keeps the list ordered by first leaf, compared as text. For example, with "000100" and
    // "000300" listed, "000200" is inserted at row 1.
    const auto at = std::find_if(books.begin(), books.end(),
                                 [&](const ChequeBook &listed) { return listed.FirstLeaf > book.FirstLeaf; });
    const int row = int(at - books.begin());
    books.insert(row, book);
    ShowBooks();
    ui->bookTable->selectRow(row);
    ui->firstLeafEdit->clear();
    ui->lastLeafEdit->clear();
    ui->firstLeafEdit->setFocus();
}

void AccountEditor::DeleteBookClicked()
{
    const int row = ui->bookTable->currentRow();
    // currentRow is -1 when no row is current, so nothing is removed.
    if (row < 0 || row >= books.size())
        return;
    // Only stored books need deleting from the database; a book added in this session is simply
    // dropped from the list.
    if (books.at(row).Id != 0)
        deletedBookIds.append(books.at(row).Id);
    books.remove(row);
    ShowBooks();
}

std::optional<Account> AccountEditor::EditedAccount()
{
    Account edited = account;
    edited.Number = ui->numberEdit->text();
    edited.Name = ui->nameEdit->text();
    const QVariant bank = ui->bankCombo->currentData();
    // No choice gives NoBank, which the checks below refuse.
    edited.BankId = bank.isValid() ? bank.toInt() : Account::NoBank;
    edited.AlternateLayout = ui->alternateCheck->isChecked();
    edited.Ifsc = ui->ifscEdit->text();
    edited.Micr = ui->micrEdit->text();
    edited.ShortNumber = ui->shortNumberEdit->text();
    edited.TransactionCode = ui->tranCodeEdit->text();
    const std::tuple<QCheckBox *, QSpinBox *, std::optional<int32_t> Account::*> overrides[] = {
        {ui->offsetXCheck, ui->offsetXSpin, &Account::PrinterOffsetX},
        {ui->offsetYCheck, ui->offsetYSpin, &Account::PrinterOffsetY},
        {ui->widthExtCheck, ui->widthExtSpin, &Account::PrinterWidthExt}};
    for (const auto &[use, spin, field] : overrides)
        edited.*field = use->isChecked() ? std::optional<int32_t>(spin->value()) : std::nullopt;
    edited.ShiftAcPayee = ui->acPayeeShiftCheck->isChecked()
                              ? std::optional<bool>(ui->acPayeeShiftValue->isChecked())
                              : std::nullopt;
    // The account is normalized before the checks, so the checks and the saved account both see
    // the normalized values.
    edited = edited.Normalized();

    const QString threshold = ui->ppsThresholdEdit->text();
    const QString thresholdProblem = MoneyProblem(threshold);
    const std::pair<QString, QWidget *> checks[] = {
        {AccountNumberProblem(edited.Number), ui->numberEdit},
        {AccountNameProblem(edited.Name), ui->nameEdit},
        {edited.BankId == Account::NoBank ? tr("The account has no bank: choose one from the list.")
                                          : QString(),
         ui->bankCombo},
        {IfscProblem(edited.Ifsc), ui->ifscEdit},
        {MicrProblem(edited.Micr), ui->micrEdit},
        {ShortNumberProblem(edited.ShortNumber), ui->shortNumberEdit},
        {TransactionCodeProblem(edited.TransactionCode), ui->tranCodeEdit},
        {thresholdProblem.isEmpty() ? QString() : tr("The Positive Pay threshold: %1.").arg(thresholdProblem),
         ui->ppsThresholdEdit},
    };
    // The checks run in list order, and only the first problem is shown, with focus moved to its
    // field.
    for (const auto &[problem, field] : checks) {
        if (!problem.isEmpty()) {
            Refuse(problem, field);
            return std::nullopt;
        }
    }
    // The threshold is parsed only after MoneyProblem has accepted the text.
    edited.PositivePayThreshold = ParseMoney(threshold);
    // The rest is held by the controls themselves: the offsets by their ranges.
    if (const QString problem = AccountProblem(edited); !problem.isEmpty()) {
        MessageBoxes::Error(this, problem);
        return std::nullopt;
    }
    return edited;
}

void AccountEditor::accept()
{
    std::optional<Account> edited = EditedAccount();
    // When a check fails, the dialog stays open with the user's input kept.
    if (!edited)
        return;
    try {
        // The account and its books together or not at all.
        Transaction unit(dataMain);
        if (edited->Id == 0)
            edited->Id = accounts.Add(*edited);
        else
            accounts.Edit(*edited);
        // Deletions are applied before the new books are added.
        for (const int64_t id : std::as_const(deletedBookIds))
            accounts.DeleteBook(id);
        for (ChequeBook book : std::as_const(books)) {
            // Stored books are already in the database, so only books added in this session are
            // written.
            if (book.Id != 0)
                continue;
            book.AccountId = edited->Id;
            accounts.AddBook(book);
        }
        unit.Commit();
    } catch (const Error &e) {
        MessageBoxes::Error(this, e.Message());
        return;
    }
    // The kept account is replaced only after the commit, so a failed save leaves the dialog on
    // the previous account.
    account = *edited;
    TfrmVTBaseDlg::accept();
}
