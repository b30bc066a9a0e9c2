/*
 * Lets the user choose the cheque dates, the format and the file for one account's Positive Pay
 * report, and keeps a count of the cheques the report would hold. Every change of a date check
 * box, a date or the all box calls ShowCount, which gives PositivePay::Select the same selection
 * the export will use and enables Export only when that call succeeds. The format combo and the
 * file name follow each other: choosing a format rewrites the extension, and typing or browsing to
 * a .csv or .xlsx name moves the combo. Export checks the file name, then the full report, then
 * calls ExportPositivePay and closes the dialog on success.
 */
#include "ui/PositivePayDialog.h"

#include "ui_PositivePayDialog.h"

#include "amount/AmountFigures.h"
#include "common/Error.h"
#include "export/PositivePayExport.h"
#include "export/PositivePaySheet.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBoxes.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// The order of these filters matches the format combo's indexes, 0 for CSV and 1 for XLSX.
// BrowseClicked picks a filter by that index.
const QStringList NameFilters = {QStringLiteral("CSV (*.csv)"), QStringLiteral("Excel workbook (*.xlsx)")};

// The file name with the extension, in place of a .csv or .xlsx one it has.
QString WithExtension(const QString &fileName, const QString &extension)
{
    // The suffix is cut only when PositivePayFormatOf recognises the name. For "report.csv" and
    // "xlsx": the suffix "csv" has 3 characters, so left(10 - 3 - 1) keeps "report", and the
    // result is "report.xlsx". Any other name has the extension appended to it.
    const QString base = PositivePayFormatOf(fileName)
                             ? fileName.left(fileName.size() - QFileInfo(fileName).suffix().size() - 1)
                             : fileName;
    return base + QLatin1Char('.') + extension;
}

} // namespace

PositivePayDialog::PositivePayDialog(TdmMain &main, const Account &account, QWidget *parent)
    : TfrmVTBaseDlg(parent), ui(std::make_unique<Ui::PositivePayDialog>()),
      saveDialog(NewFileDialog(*this, QStringLiteral("saveDialog"), QFileDialog::AcceptSave,
                               tr("Positive Pay Report"), NameFilters)),
      dataMain(main), account(account)
{
    ui->setupUi(this);
    FinishForm(ui->buttonBar);
    setWindowTitle(tr("Positive Pay: %1").arg(account.Number));
    ui->accountLabel->setText(
        tr("Cheques of %1 (%2) for the bank, from %3 up unless all are asked for.")
            .arg(account.Name, account.Number, GroupedAmount(account.PositivePayThreshold)));
    ui->formatCombo->addItems({tr("CSV"), tr("Excel workbook (XLSX)")});
    const QDate today = QDate::currentDate();
    ui->fromDate->setDate(today);
    ui->toDate->setDate(today);
    // The date boxes start disabled and then follow their check boxes through the toggled
    // connections below. Selection treats an unchecked box as an open end of the range.
    ui->fromDate->setEnabled(false);
    ui->toDate->setEnabled(false);
    // A name of its own for each account and day, in the documents folder.
    QString number = account.Number;
    // Every character other than a letter, a digit, an underscore or a hyphen becomes an
    // underscore, so "12/34 A" gives "12_34_A" in the file name.
    number.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    ui->fileEdit->setText(QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
        QStringLiteral("/PositivePay-%1-%2.csv").arg(number, today.toString(QStringLiteral("yyyyMMdd")))));

    for (QCheckBox *check : {ui->fromCheck, ui->toCheck, ui->allCheck})
        connect(check, &QCheckBox::toggled, this, &PositivePayDialog::ShowCount);
    connect(ui->fromCheck, &QCheckBox::toggled, ui->fromDate, &QWidget::setEnabled);
    connect(ui->toCheck, &QCheckBox::toggled, ui->toDate, &QWidget::setEnabled);
    for (QDateEdit *date : {ui->fromDate, ui->toDate})
        connect(date, &QDateEdit::dateChanged, this, &PositivePayDialog::ShowCount);
    // activated fires only on the user's choice. The setCurrentIndex in FileEdited therefore does
    // not call FormatChanged back and rewrite the name.
    connect(ui->formatCombo, &QComboBox::activated, this, &PositivePayDialog::FormatChanged);
    // textEdited fires only on typing, not on setText. So FormatChanged and BrowseClicked can set
    // the field without starting FileEdited.
    connect(ui->fileEdit, &QLineEdit::textEdited, this, &PositivePayDialog::FileEdited);
    connect(ui->browseButton, &QPushButton::clicked, this, &PositivePayDialog::BrowseClicked);
    connect(ui->exportButton, &QPushButton::clicked, this, &PositivePayDialog::ExportClicked);
    // No signal has fired yet, so the label is filled here once for the starting selection.
    ShowCount();
}

PositivePayDialog::~PositivePayDialog() = default;

PositivePaySelection PositivePayDialog::Selection() const
{
    PositivePaySelection selection;
    // An invalid QDate means that end of the range is open.
    selection.From = ui->fromCheck->isChecked() ? ui->fromDate->date() : QDate();
    selection.To = ui->toCheck->isChecked() ? ui->toDate->date() : QDate();
    selection.All = ui->allCheck->isChecked();
    return selection;
}

QString PositivePayDialog::Extension() const
{
    return ui->formatCombo->currentIndex() == 1 ? QStringLiteral("xlsx") : QStringLiteral("csv");
}

void PositivePayDialog::FormatChanged()
{
    const QString fileName = ui->fileEdit->text().trimmed();
    if (!fileName.isEmpty())
        ui->fileEdit->setText(WithExtension(fileName, Extension()));
}

void PositivePayDialog::FileEdited()
{
    if (const std::optional<PositivePayFormat> format = PositivePayFormatOf(ui->fileEdit->text().trimmed()))
        ui->formatCombo->setCurrentIndex(*format == PositivePayFormat::Xlsx ? 1 : 0);
}

void PositivePayDialog::BrowseClicked()
{
    saveDialog->setDefaultSuffix(Extension());
    // The combo holds only the two items added above, so its index 0 or 1 picks the matching
    // filter.
    saveDialog->selectNameFilter(NameFilters.at(ui->formatCombo->currentIndex()));
    saveDialog->selectFile(ui->fileEdit->text().trimmed());
    const QString chosen = ChooseFile(*saveDialog);
    if (chosen.isEmpty())
        return;
    ui->fileEdit->setText(QDir::toNativeSeparators(chosen));
    // setText does not emit textEdited, so this direct call brings the combo in line with the
    // chosen name.
    FileEdited();
}

void PositivePayDialog::ShowCount()
{
    const PositivePaySelection selection = Selection();
    // The range is checked only when both ends are set. An inverted range is not sent to Select,
    // and Export stays disabled.
    if (selection.From.isValid() && selection.To.isValid() && selection.From > selection.To) {
        ui->countLabel->setText(tr("The From date is after the To date."));
        ui->exportButton->setEnabled(false);
        return;
    }
    try {
        const QVector<PositivePayCheque> cheques = PositivePay(dataMain).Select(account.Id, selection);
        Money total = 0;
        for (const PositivePayCheque &cheque : cheques)
            total += cheque.Amount;
        ui->countLabel->setText(
            cheques.isEmpty()
                ? tr("No cheque is due for reporting with these choices: no file will be written.")
            : cheques.size() == 1 ? tr("1 cheque of %1 will be reported.").arg(GroupedAmount(total))
                                  : tr("%1 cheques, %2 in all, will be reported.")
                                        .arg(cheques.size())
                                        .arg(GroupedAmount(total)));
        ui->exportButton->setEnabled(true);
    } catch (const Error &e) {
        // A failing selection is shown in the label and disables Export, instead of opening a
        // message box on every change of the choices.
        ui->countLabel->setText(e.Message());
        ui->exportButton->setEnabled(false);
    }
}

void PositivePayDialog::Refuse(const QString &problem, QWidget *field)
{
    MessageBoxes::Error(this, problem);
    field->setFocus();
}

void PositivePayDialog::ExportClicked()
{
    QString fileName = ui->fileEdit->text().trimmed();
    if (fileName.isEmpty())
        return Refuse(tr("Type or choose the name of the file to write."), ui->fileEdit);
    // A name without a .csv or .xlsx extension gets the chosen format's extension, and the field
    // shows it, so the file written is the name the user sees.
    if (!PositivePayFormatOf(fileName)) {
        fileName = WithExtension(fileName, Extension());
        ui->fileEdit->setText(fileName);
    }
    // The checks and the export work with forward slashes from here on; the messages convert them
    // back with toNativeSeparators.
    fileName = QDir::fromNativeSeparators(fileName);
    if (const QString problem = PositivePayFileProblem(fileName); !problem.isEmpty())
        return Refuse(problem, ui->fileEdit);
    const bool full = ui->fullCheck->isChecked();
    if (full)
        if (const QString problem = FullReportProblem(account); !problem.isEmpty())
            return Refuse(problem, ui->fullCheck);
    try {
        const int exported = ExportPositivePay(dataMain, account, Selection(), fileName, full);
        // ExportPositivePay returns the number of cheques it reported. Zero gets its own message
        // saying that no file was written.
        if (exported == 0)
            MessageBoxes::Info(this, tr("No cheque of account %1 is left to report for Positive Pay; no file "
                                        "was written.")
                                         .arg(account.Number));
        else
            MessageBoxes::Info(this, tr("Reported %1 of account %2 in %3.")
                                         .arg(exported == 1 ? tr("1 cheque") : tr("%1 cheques").arg(exported),
                                              account.Number, QDir::toNativeSeparators(fileName)));
    } catch (const Error &e) {
        MessageBoxes::Error(this, e.Message());
        // After an Error the count is read again and the dialog stays open, so the user can change
        // the choices and try again.
        ShowCount();
        return;
    }
    // The dialog is accepted after any export that did not throw, including one with nothing to
    // report. The register window reads its rows again on acceptance.
    accept();
}
