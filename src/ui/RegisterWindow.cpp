/*
 * Reads the rows of the chosen account, or of all accounts, into a RegisterTableModel, then
 * narrows them with the dates, status and payee the user sets. ReadRows is the way back to the
 * data. The constructor, the account combo and the changes made from the window (void, clear, undo
 * clear, reprint, deposit, withdrawal, Positive Pay) end in it, and it keeps the selection by row
 * Id across the reread. ApplyFilter then sets the model's filter, the totals line and which
 * buttons are enabled. Changes to several rows go through ChangeRows in one transaction.
 */
#include "ui/RegisterWindow.h"

#include "ui_RegisterWindow.h"

#include "amount/AmountFigures.h"
#include "cheque/ExtraOptions.h"
#include "common/Error.h"
#include "data/FileSafety.h"
#include "data/Transaction.h"
#include "export/CsvFile.h"
#include "export/RegisterSheet.h"
#include "export/TableReport.h"
#include "register/AccountPrint.h"
#include "ui/ClearingDateDialog.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBoxes.h"
#include "ui/MoneyRowDialog.h"
#include "ui/PositivePayDialog.h"
#include "ui/RegisterTableModel.h"

#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSet>
#include <algorithm>

namespace {

const QString DateShown = QStringLiteral("dd/MM/yyyy");

// The row as a question or a message names it.
QString Described(const RegisterRow &row)
{
    const QString amount = GroupedAmount(row.Amount);
    if (row.Kind == RowKind::Deposit)
        return QStringLiteral("the deposit of %1 on %2").arg(amount, row.Date.toString(DateShown));
    if (row.Kind == RowKind::Withdrawal)
        return QStringLiteral("the withdrawal of %1 on %2").arg(amount, row.Date.toString(DateShown));
    return QStringLiteral("the cheque on leaf %1 to %2 for %3").arg(row.Leaf, row.Payee, amount);
}

// Each row named on a line of its own, as many as a question can show.
QString Listed(const QVector<RegisterRow> &rows)
{
    // At most ten rows are named. For 13 rows the text holds ten lines and then "and 3 more".
    constexpr int shown = 10;
    QStringList lines;
    for (int i = 0; i < rows.size() && i < shown; ++i)
        lines.append(Described(rows.at(i)));
    if (rows.size() > shown)
        lines.append(QStringLiteral("and %1 more").arg(rows.size() - shown));
    return lines.join(QLatin1Char('\n'));
}

// The cheque the row records, to print again as it was.
ChequeRequest RequestOf(const RegisterRow &row)
{
    // The payee, amount, crossing and wording are all taken from the row, so the reprint repeats
    // what was recorded. DateOn is set only when the row carries a valid date.
    ChequeRequest request;
    request.Date = row.Date;
    request.DateOn = row.Date.isValid();
    request.Payee = row.Payee;
    request.Amount = row.Amount;
    request.Crossing = row.Crossing;
    request.Wording = row.Wording;
    request.TypedWording = row.TypedWording;
    request.LeftToRight = row.LeftToRight;
    return request;
}

} // namespace

RegisterWindow::RegisterWindow(TdmMain &main, TdmReportBase &report, TVTOptions &options,
                               ReportOutputTarget &output, QWidget *parent)
    : TfrmVTBaseDlg(parent), ui(std::make_unique<Ui::RegisterWindow>()),
      csvDialog(NewFileDialog(*this, QStringLiteral("csvDialog"), QFileDialog::AcceptSave,
                              tr("Export Register"), {QStringLiteral("CSV (*.csv)")})),
      pdfDialog(NewFileDialog(*this, QStringLiteral("pdfDialog"), QFileDialog::AcceptSave,
                              tr("Print Register Report"), {QStringLiteral("PDF (*.pdf)")})),
      model(new RegisterTableModel(this)), dataMain(main), report(report), options(options), output(output),
      chequeRegister(main), accounts(main)
{
    ui->setupUi(this);
    FinishForm(ui->buttonBar);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    csvDialog->setDefaultSuffix(QStringLiteral("csv"));
    pdfDialog->setDefaultSuffix(QStringLiteral("pdf"));

    QTableView &table = *ui->registerTable;
    table.setModel(model);
    // Widths from the font and the widest text a column holds, not from the rows: measuring 100,000
    // rows would take seconds.
    const QFontMetrics metrics(table.font());
    // The samples follow the Column enum. Each column is as wide as its sample plus two average
    // characters of padding.
    const QString widest[] = {
        QString(14, QLatin1Char('0')), QStringLiteral("00/00/0000"),      tr("Withdrawal"),
        QString(28, QLatin1Char('n')), QStringLiteral("00,00,00,000.00"), QLatin1String(CrossingCaptions[0]),
        tr("Cleared 00/00/0000"),      tr("Reported 00/00/0000"),         QString(12, QLatin1Char('n'))};
    for (int column = 0; column < RegisterTableModel::ColumnCount; ++column)
        table.setColumnWidth(column,
                             metrics.horizontalAdvance(widest[column]) + metrics.averageCharWidth() * 2);
    table.horizontalHeader()->setStretchLastSection(true);
    // With a fixed section size taken from the font, the view does not measure each row's height.
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.verticalHeader()->setDefaultSectionSize(metrics.height() + 6);

    ui->statusCombo->addItem(tr("All"));
    // Each status stores its int as the item's data. "All" stores none, which ApplyFilter reads as
    // no status filter.
    for (const ChequeStatus status : {ChequeStatus::Issued, ChequeStatus::Cleared, ChequeStatus::Void,
                                      ChequeStatus::Stale, ChequeStatus::PostDated}) {
        QString name = StatusName(status);
        name[0] = name[0].toUpper();
        ui->statusCombo->addItem(name, int(status));
    }
    const QDate today = QDate::currentDate();
    // The range starts three months back but has no effect until its check boxes are ticked.
    ui->fromDate->setDate(today.addMonths(-3));
    ui->toDate->setDate(today);
    ui->fromDate->setEnabled(false);
    ui->toDate->setEnabled(false);
    ui->accountCombo->addItem(tr("All accounts"));
    // If the accounts cannot be read, the error is shown and the list stays empty, so the window
    // opens with only "All accounts".
    try {
        accountList = accounts.List();
    } catch (const Error &e) {
        MessageBoxes::Error(this, e.Message());
    }
    for (const Account &account : std::as_const(accountList))
        ui->accountCombo->addItem(tr("%1 (%2)").arg(account.Name, account.Number), qlonglong(account.Id));
    // A user with one account sees it at once, with its balance.
    ui->accountCombo->setCurrentIndex(accountList.size() == 1 ? 1 : 0);

    // The signals are connected only now, so the setup above fires none of them. ReadRows at the
    // end fills the table once.
    connect(ui->accountCombo, &QComboBox::currentIndexChanged, this, &RegisterWindow::ReadRows);
    connect(ui->fromCheck, &QCheckBox::toggled, ui->fromDate, &QWidget::setEnabled);
    connect(ui->toCheck, &QCheckBox::toggled, ui->toDate, &QWidget::setEnabled);
    for (QCheckBox *check : {ui->fromCheck, ui->toCheck})
        connect(check, &QCheckBox::toggled, this, &RegisterWindow::ApplyFilter);
    for (QDateEdit *date : {ui->fromDate, ui->toDate})
        connect(date, &QDateEdit::dateChanged, this, [this, date] {
            // Changing a disabled date leaves the filter as it is. Ticking a check box enables its
            // date before its ApplyFilter connection runs, because the setEnabled connection was
            // made first.
            if (date->isEnabled())
                ApplyFilter();
        });
    connect(ui->statusCombo, &QComboBox::currentIndexChanged, this, &RegisterWindow::ApplyFilter);
    connect(ui->payeeEdit, &QLineEdit::textChanged, this, &RegisterWindow::ApplyFilter);
    connect(table.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RegisterWindow::UpdateActions);
    connect(ui->voidButton, &QPushButton::clicked, this, &RegisterWindow::VoidClicked);
    connect(ui->clearButton, &QPushButton::clicked, this, &RegisterWindow::ClearClicked);
    connect(ui->undoClearButton, &QPushButton::clicked, this, &RegisterWindow::UndoClearClicked);
    connect(ui->reprintButton, &QPushButton::clicked, this, &RegisterWindow::ReprintClicked);
    connect(ui->depositButton, &QPushButton::clicked, this, [this] { AddMoneyClicked(RowKind::Deposit); });
    connect(ui->withdrawalButton, &QPushButton::clicked, this,
            [this] { AddMoneyClicked(RowKind::Withdrawal); });
    connect(ui->exportCsvButton, &QPushButton::clicked, this, &RegisterWindow::ExportCsvClicked);
    connect(ui->printReportButton, &QPushButton::clicked, this, &RegisterWindow::PrintReportClicked);
    connect(ui->positivePayButton, &QPushButton::clicked, this, &RegisterWindow::PositivePayClicked);
    ReadRows();
}

RegisterWindow::~RegisterWindow() = default;

std::optional<Account> RegisterWindow::ChosenAccount() const
{
    const QVariant id = ui->accountCombo->currentData();
    // The "All accounts" entry carries no data and gives no account. An Id missing from
    // accountList also gives none.
    return id.isValid() ? AccountOf(id.toLongLong()) : std::nullopt;
}

std::optional<Account> RegisterWindow::AccountOf(int64_t accountId) const
{
    const auto found = std::find_if(accountList.begin(), accountList.end(),
                                    [&](const Account &account) { return account.Id == accountId; });
    return found == accountList.end() ? std::nullopt : std::optional<Account>(*found);
}

void RegisterWindow::ReadRows()
{
    // The Ids of the selected rows are taken before the model resets, because the reset drops the
    // selection.
    QSet<int64_t> selected;
    for (const RegisterRow &row : SelectedRows())
        selected.insert(row.Id);
    const std::optional<Account> account = ChosenAccount();
    RegisterFilter filter;
    // Only the account narrows the read. The dates, status and payee are applied to the rows held,
    // by ApplyFilter.
    if (account)
        filter.AccountId = account->Id;
    const QDate today = QDate::currentDate();
    QVector<RegisterRow> rows;
    // The totals are cleared first, so a failed read or the all-accounts choice shows no balance
    // line.
    totals.reset();
    try {
        rows = chequeRegister.Rows(filter, today);
        if (account)
            totals = chequeRegister.Totals(account->Id);
    } catch (const Error &e) {
        MessageBoxes::Error(this, e.Message());
    }
    // The account column is hidden when one account is chosen, since every row would show the same
    // number.
    ui->registerTable->setColumnHidden(RegisterTableModel::AccountColumn, account.has_value());
    model->SetRows(std::move(rows), accountList, today);
    // SetRows has already applied the model's previous filter. This call rebuilds the filter from
    // the controls and also refreshes the totals line and the buttons for the new rows.
    ApplyFilter();
    if (!selected.isEmpty()) {
        // Rows whose Ids were selected are selected again wherever they now stand. Rows no longer
        // shown simply drop out of the selection.
        QItemSelection again;
        for (int position = 0; position < model->rowCount(); ++position)
            if (selected.contains(model->Shown(position).Id))
                again.select(model->index(position, 0), model->index(position, model->columnCount() - 1));
        ui->registerTable->selectionModel()->select(again, QItemSelectionModel::ClearAndSelect);
    }
}

void RegisterWindow::ApplyFilter()
{
    RegisterFilter filter;
    if (ui->fromCheck->isChecked())
        filter.From = ui->fromDate->date();
    if (ui->toCheck->isChecked())
        filter.To = ui->toDate->date();
    const QVariant status = ui->statusCombo->currentData();
    if (status.isValid())
        filter.Status = ChequeStatus(status.toInt());
    filter.PayeeText = ui->payeeEdit->text().trimmed();
    model->SetFilter(filter);
    ShowTotals();
    UpdateActions();
}

void RegisterWindow::ShowTotals()
{
    const RegisterSums &sums = model->ShownSums();
    ui->shownTotalLabel->setText(
        tr("%1 shown; not counting void rows: cheques %2, deposits %3, withdrawals %4")
            .arg(sums.Rows == 1 ? tr("1 row") : tr("%1 rows").arg(sums.Rows), GroupedAmount(sums.Cheques),
                 GroupedAmount(sums.Deposits), GroupedAmount(sums.Withdrawals)));
    // The balance line appears only when totals were read, which needs one chosen account and a
    // successful read.
    ui->balanceLabel->setText(totals ? tr("Balance %1 (with the bank %2, uncleared cheques %3)")
                                           .arg(GroupedAmount(totals->Balance()),
                                                GroupedAmount(totals->BankBalance()),
                                                GroupedAmount(totals->Committed))
                                     : QString());
}

QVector<RegisterRow> RegisterWindow::SelectedRows() const
{
    QModelIndexList selected = ui->registerTable->selectionModel()->selectedRows();
    // selectedRows returns one index per fully selected row in no set order. QModelIndex orders by
    // row first, so sorting puts the rows in table order, and questions name them from top to
    // bottom.
    std::sort(selected.begin(), selected.end());
    QVector<RegisterRow> rows;
    for (const QModelIndex &index : selected)
        rows.append(model->Shown(index.row()));
    return rows;
}

void RegisterWindow::UpdateActions()
{
    const QVector<RegisterRow> rows = SelectedRows();
    const bool any = !rows.isEmpty();
    // all is false on an empty selection, so no change button is enabled unless a row is selected.
    const auto all = [&](auto test) { return any && std::all_of(rows.begin(), rows.end(), test); };
    ui->voidButton->setEnabled(all([](const RegisterRow &row) { return !row.Voided; }));
    ui->clearButton->setEnabled(all([](const RegisterRow &row) { return !row.Voided; }));
    ui->undoClearButton->setEnabled(all([](const RegisterRow &row) { return row.Cleared.isValid(); }));
    // Deposits and withdrawals have no leaf, so reprinting is offered only for one cheque row that
    // has not been cleared.
    ui->reprintButton->setEnabled(rows.size() == 1 && rows.first().Kind == RowKind::Cheque &&
                                  !rows.first().Cleared.isValid());
    const bool oneAccount = ChosenAccount().has_value();
    ui->depositButton->setEnabled(oneAccount);
    ui->withdrawalButton->setEnabled(oneAccount);
    ui->positivePayButton->setEnabled(oneAccount);
    // Export and print need at least one row that the filter shows.
    const bool shown = model->rowCount() > 0;
    ui->exportCsvButton->setEnabled(shown);
    ui->printReportButton->setEnabled(shown);
}

void RegisterWindow::ChangeRows(const QVector<RegisterRow> &rows,
                                const std::function<void(const RegisterRow &)> &change)
{
    try {
        // All the changes run in one unit. If any change throws, Commit is never reached. The rows
        // are read again either way, so the table shows what the file holds.
        Transaction unit(dataMain);
        for (const RegisterRow &row : rows)
            change(row);
        unit.Commit();
    } catch (const Error &e) {
        MessageBoxes::Error(this, e.Message());
    }
    ReadRows();
}

void RegisterWindow::VoidClicked()
{
    const QVector<RegisterRow> rows = SelectedRows();
    if (rows.isEmpty())
        return;
    // One row is described in full; several are named by Listed, at most ten of them.
    const QString question = rows.size() == 1
                                 ? tr("Void %1?").arg(Described(rows.first()))
                                 : tr("Void these %1 rows?\n\n%2").arg(rows.size()).arg(Listed(rows));
    if (!MessageBoxes::Question(this,
                                question + tr("\n\nA void cheque is never to be paid; its leaf stays used.")))
        return;
    ChangeRows(rows, [this](const RegisterRow &row) { chequeRegister.Void(row.Id); });
}

void RegisterWindow::ClearClicked()
{
    const QVector<RegisterRow> rows = SelectedRows();
    if (rows.isEmpty())
        return;
    ClearingDateDialog dialog(tr("The bank paid:\n%1").arg(Listed(rows)), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QDate date = dialog.Date();
    // The single date from the dialog is applied to every selected row.
    ChangeRows(rows, [this, date](const RegisterRow &row) { chequeRegister.Clear(row.Id, date); });
}

void RegisterWindow::UndoClearClicked()
{
    // Undo clear asks no question. With an empty selection, ChangeRows commits a unit with no
    // changes and reads the rows again.
    ChangeRows(SelectedRows(), [this](const RegisterRow &row) { chequeRegister.UndoClear(row.Id); });
}

// The new leaf is recorded and the old one voided in one transaction, after the page went to the
// printer: a cancelled or failed print changes nothing, and no moment leaves both leaves live or
// neither. A kill after the print and before the commit leaves the old leaf live and the new
// leaf unrecorded, as any print killed before its recording does.
void RegisterWindow::ReprintClicked()
{
    const QVector<RegisterRow> rows = SelectedRows();
    if (rows.size() != 1)
        return;
    const RegisterRow row = rows.first();
    // The account is looked up in the list the window read when it opened.
    const std::optional<Account> account = AccountOf(row.AccountId);
    if (!account)
        return MessageBoxes::Error(this, tr("The account of this cheque is no longer in the data file."));
    const ChequeRequest request = RequestOf(row);
    try {
        // The cheque is checked against the account as it would be printed today, before the user
        // is asked anything.
        if (const QString problem =
                AccountChequeProblem(chequeRegister, *account, std::nullopt, request, QDate::currentDate());
            !problem.isEmpty())
            return MessageBoxes::Error(this, problem);
        // An account with no next leaf shows an empty leaf number in the question.
        const QString next = accounts.NextLeaf(account->Id).value_or(QString());
        if (!MessageBoxes::Question(
                this,
                tr("Reprint the cheque to %1 for %2 on leaf %3?\n\nThe cheque on leaf %4 becomes void once "
                   "the new one is printed and recorded; a cancelled or failed print changes nothing.")
                    .arg(row.Payee, GroupedAmount(row.Amount), next, row.Leaf)))
            return;
        // The old row's Id and a caption naming its leaf go to PrintFromAccount together with the
        // recorded request.
        const std::optional<RegisterRow> printed =
            PrintFromAccount(report, options, chequeRegister, *account, std::nullopt, request, output,
                             tr("Reprint of leaf %1").arg(row.Leaf), row.Id);
        if (!printed)
            return; // cancelled: nothing changed
        MessageBoxes::Info(this, tr("The cheque was printed on leaf %1; the cheque on leaf %2 is void.")
                                     .arg(printed->Leaf, row.Leaf));
    } catch (const Error &e) {
        MessageBoxes::Error(this, e.Message());
    }
    // The rows are read again after a successful reprint or an Error. The early returns above skip
    // this.
    ReadRows();
}

void RegisterWindow::AddMoneyClicked(RowKind kind)
{
    const std::optional<Account> account = ChosenAccount();
    if (!account)
        return;
    MoneyRowDialog dialog(chequeRegister, *account, kind, this);
    if (dialog.exec() == QDialog::Accepted)
        ReadRows();
}

void RegisterWindow::ExportCsvClicked()
{
    const QString fileName = ChooseFile(*csvDialog);
    if (fileName.isEmpty())
        return;
    // Account numbers keyed by Id fill the sheet's account column. Only the rows the filter shows
    // are written, judged on today's date.
    QHash<int64_t, QString> numbers;
    for (const Account &account : std::as_const(accountList))
        numbers.insert(account.Id, account.Number);
    const Sheet sheet = RegisterSheet(model->ShownRows(), numbers, QDate::currentDate());
    try {
        // WriteCsv writes into the path that WriteReplacing passes it, not into fileName itself.
        FileSafety::WriteReplacing(fileName, [&](const QString &part) { WriteCsv(sheet, part); });
        MessageBoxes::Info(
            this, tr("Wrote %1 into %2.")
                      .arg(sheet.Rows.size() == 1 ? tr("1 row") : tr("%1 rows").arg(sheet.Rows.size()),
                           QDir::toNativeSeparators(fileName)));
    } catch (const Error &e) {
        MessageBoxes::Error(this, e.Message());
    }
}

void RegisterWindow::PrintReportClicked()
{
    const QString fileName = ChooseFile(*pdfDialog);
    if (fileName.isEmpty())
        return;
    const std::optional<Account> account = ChosenAccount();
    TableReport table;
    table.Title = account ? tr("Cheque Register: %1 (%2)").arg(account->Name, account->Number)
                          : tr("Cheque Register: all accounts");
    const bool from = ui->fromCheck->isChecked();
    const bool to = ui->toCheck->isChecked();
    // Both dates are read even when their boxes are unticked; each is used only when its box is
    // ticked.
    const QString fromDate = ui->fromDate->date().toString(DateShown);
    const QString toDate = ui->toDate->date().toString(DateShown);
    // With only To ticked and status All, the subtitle begins "Cheque dates up to …; status all",
    // and it always ends with the day of the report.
    QStringList narrowed{from && to ? tr("Cheque dates from %1 to %2").arg(fromDate, toDate)
                         : from     ? tr("Cheque dates from %1").arg(fromDate)
                         : to       ? tr("Cheque dates up to %1").arg(toDate)
                                    : tr("All cheque dates"),
                         tr("status %1").arg(ui->statusCombo->currentText().toLower())};
    if (!ui->payeeEdit->text().trimmed().isEmpty())
        narrowed.append(tr("payee containing \"%1\"").arg(ui->payeeEdit->text().trimmed()));
    narrowed.append(tr("as on %1").arg(QDate::currentDate().toString(DateShown)));
    table.Subtitle = narrowed.join(QStringLiteral("; "));
    QVector<int> columns;
    // Only the columns the table shows go into the report, so a single-account report has no
    // account column. Headings and alignment are collected in the same column order as the cells.
    for (int column = 0; column < RegisterTableModel::ColumnCount; ++column) {
        if (ui->registerTable->isColumnHidden(column))
            continue;
        columns.append(column);
        table.Headings.append(model->headerData(column, Qt::Horizontal).toString());
        table.RightAligned.append(column == RegisterTableModel::AmountColumn);
    }
    for (int position = 0; position < model->rowCount(); ++position) {
        QStringList cells;
        // Cells come from the model's Text, so the report reads the same as the table.
        for (const int column : std::as_const(columns))
            cells.append(model->Text(model->Shown(position), column));
        table.Rows.append(cells);
    }
    // The closing lines are the labels' texts as they stand, so the report's totals are those of
    // the rows shown.
    table.Closing.append(ui->shownTotalLabel->text());
    if (!ui->balanceLabel->text().isEmpty())
        table.Closing.append(ui->balanceLabel->text());
    try {
        WriteTableReport(table, fileName);
        MessageBoxes::Info(this,
                           tr("Wrote the register report into %1.").arg(QDir::toNativeSeparators(fileName)));
    } catch (const Error &e) {
        MessageBoxes::Error(this, e.Message());
    }
}

void RegisterWindow::PositivePayClicked()
{
    const std::optional<Account> account = ChosenAccount();
    if (!account)
        return;
    PositivePayDialog dialog(dataMain, *account, this);
    // The cheques reported carry their mark now.
    if (dialog.exec() == QDialog::Accepted)
        ReadRows();
}
