/*
 * Runs the main window, where a cheque is filled in (account, bank, date, payee, amount, wording,
 * crossing) and printed. The constructor fills the lists, sets up the payee box's completion and
 * connects the controls and menus. showEvent reloads the accounts, and an application-wide event
 * filter turns Enter into Print and F12 or Ctrl+Enter into the payee picker. With an account
 * chosen, a print goes through the register: the leaf is checked and recorded, the user is asked
 * whether it printed, and the leaf is voided on No. Without one, the cheque goes straight to the
 * report. Other dialogs are reached through hook members, and any of them may be empty.
 */
#include "ui/VTMain.h"

#include "ui_VTMain.h"

#include "amount/AmountFigures.h"
#include "cheque/ChequeRequest.h"
#include "cheque/ExtraOptions.h"
#include "cheque/VTDataReportIN.h"
#include "common/Error.h"
#include "data/VTDataMain.h"
#include "data/VTDataOptions.h"
#include "data/VTDataPayee.h"
#include "register/AccountPrint.h"
#include "ui/MessageBoxes.h"
#include "ui/Shell.h"
#include "ui/VTFrmBase.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDateTime>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QUrlQuery>

namespace {

// The value FWordingMode holds while the user's own wording is shown; comparing with it decides
// what the wording dialog is given and what the label shows.
constexpr uint8_t UserInputWording = uint8_t(ChequeRequest::WordingMode::UserInput);

// Asked after a print that reached the printer, while the options still have the first-print
// prompt pending; a No opens the printing-tips page.
const QString FirstPrintQuestion = QStringLiteral("Is the cheque printed nicely? \r\n\r\nNote: This message "
                                                  "will only be shown 1 time. If the cheque is not "
                                                  "printed nicely, a useful tip will be displayed in the web "
                                                  "browser. This tip is also accessible from the Help "
                                                  "menu.");

// The form fills the bands; their colours are the ones the dialogs use.
void Paint(QWidget *band, const QColor &color)
{
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, color);
    band->setPalette(palette);
}

QString AccountCaption(const Account &account)
{
    // The account list's caption, as name then number in brackets: an account named Savings with
    // number 1234 reads "Savings (1234)".
    return QStringLiteral("%1 (%2)").arg(account.Name, account.Number);
}

// Opens one of the maker's web pages.
auto WebPage(const QString &path)
{
    // The path is captured by value, so the returned slot still holds it when a menu or link fires
    // long after this call.
    return [path] { Shell::Open(Shell::WebPage(path)); };
}

} // namespace

TfrmMain::TfrmMain(TdmMain &main, TdmOptions &options, TdmPayee &payees, TdmReportIN &report,
                   ReportOutputTarget &output, QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TfrmMain>()), FMain(main), FOptions(options),
      FPayees(payees), FReport(report), FOutput(output), FAccounts(main), FRegister(main)
{
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    ui->setupUi(this);
    Paint(ui->accountBand, TfrmVTBaseDlg::LightBlue());
    Paint(ui->entryBand, TfrmVTBaseDlg::LightBlue());
    Paint(ui->wordingBand, TfrmVTBaseDlg::LightBlue());
    Paint(ui->buttonBar, Qt::white);
    FillControls();
    SetUpPayeeBox();
    ConnectControls();
    ConnectMenus();
    // Zero goes with the "English" wording that FillControls shows at the start.
    FWordingMode = 0;
    // The window keeps its size: the client area is fixed and the menu bar adds its own height.
    adjustSize();
    setFixedSize(sizeHint());
}

TfrmMain::~TfrmMain() = default;

// Worked values: 5 banks give 8 rows, 15 give 14 and 30 give 21; a list never shows fewer than 8
// rows or more than 21.
int TfrmMain::BankListRows(int entries)
{
    if (entries <= 8)
        return 8;
    return entries <= 21 ? entries - 1 : 21;
}

void TfrmMain::FillControls()
{
    QStringList banks;
    // The last bank entry is special: cbBankChange treats choosing it as a request for support,
    // not a bank.
    FReport.FillBankList(banks);
    ui->cbBank->addItems(banks);
    ui->cbBank->setMaxVisibleItems(BankListRows(ui->cbBank->count()));
    // The Fusion style opens this kind of list over the whole screen height and ignores the row
    // count unless the list drops down as a plain list: the form's "combobox-popup: 0".
    ui->cbBank->view()->setMinimumWidth(430);
    ui->cbBank->setCurrentIndex(0);

    ui->dtpDate->setDate(QDate::currentDate());

    // Digits with grouping commas and at most two decimals: the amount of a cheque. Sixteen
    // digits and the commas of their Indian grouping, so that an amount the box has grouped can
    // still be edited.
    ui->cxceAmount->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9,]{0,23}(\\.[0-9]{0,2})?")), ui->cxceAmount));
    // The caption's position is the crossing value that btnPrintClick puts into the request.
    for (const char *caption : CrossingCaptions)
        ui->cxcbCrossingOption->addItem(QString::fromLatin1(caption));
    ui->cxcbCrossingOption->setCurrentIndex(0);

    ShowWording(QStringLiteral("English"), true);

    ui->cbAccount->view()->setMinimumWidth(300);
    // Up to six digits, the width of the zero-padded leaf numbers that ShowNextLeaf builds.
    ui->edLeaf->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), ui->edLeaf));
    // Index 0 is always "(none)", meaning no account; FillAccounts rebuilds the list on this row.
    ui->cbAccount->addItem(QStringLiteral("(none)"));
}

void TfrmMain::FillAccounts()
{
    // Rebuilds the account list and keeps the chosen account by its Id. When the listing fails,
    // the error is shown and only "(none)" remains.
    const std::optional<Account> chosen = ChosenAccount();
    QVector<Account> listed;
    try {
        listed = FAccounts.List();
    } catch (const Error &e) {
        MessageBoxes::Error(this, e.Message());
    }
    // Blocked so that clearing and refilling do not call cbAccountChange at each step; it is
    // called once at the end instead.
    const QSignalBlocker quiet(ui->cbAccount);
    ui->cbAccount->clear();
    ui->cbAccount->addItem(QStringLiteral("(none)"));
    for (const Account &account : listed)
        ui->cbAccount->addItem(AccountCaption(account));
    FAccountRows = listed;
    // Combo row i is FAccountRows[i - 1]. Worked value: the chosen Id found at listed[2] gives
    // index 3. An account that has gone falls back to "(none)".
    int index = 0;
    for (int row = 0; chosen && row < listed.size(); ++row)
        if (listed[row].Id == chosen->Id)
            index = row + 1;
    ui->cbAccount->setCurrentIndex(index);
    cbAccountChange(index);
}

std::optional<Account> TfrmMain::ChosenAccount() const
{
    const int index = ui->cbAccount->currentIndex();
    // Index 0 ("(none)") and -1 (an empty list) both mean no account; the upper bound keeps a list
    // out of step with FAccountRows from reading past it.
    if (index <= 0 || index > FAccountRows.size())
        return std::nullopt;
    return FAccountRows[index - 1];
}

void TfrmMain::cbAccountChange(int)
{
    const std::optional<Account> account = ChosenAccount();
    // The account's cheques print on its own bank's leaves.
    if (account)
        ui->cbBank->setCurrentIndex(ui->cbBank->findText(FReport.cdsBank().NameOf(account->BankId)));
    // With an account, the bank follows the account and is locked, and only then may a leaf be
    // typed.
    ui->cbBank->setEnabled(!account);
    ui->edLeaf->setEnabled(bool(account));
    ShowNextLeaf();
}

void TfrmMain::ShowNextLeaf(const QString &printed)
{
    ui->edLeaf->clear();
    const std::optional<Account> account = ChosenAccount();
    if (!account)
        return;
    try {
        const QString following = QStringLiteral("%1").arg(printed.toInt() + 1, 6, 10, QLatin1Char('0'));
        if (!printed.isEmpty() && FRegister.LeafProblem(account->Id, following).isEmpty())
            ui->edLeaf->setText(following);
        else if (const std::optional<QString> leaf = FAccounts.NextLeaf(account->Id))
            ui->edLeaf->setText(*leaf);
        else
            MessageBoxes::Info(this, QStringLiteral("The account %1 has no free leaf left: add its next "
                                                    "cheque book under File > Accounts.")
                                         .arg(AccountCaption(*account)));
    } catch (const Error &e) {
        MessageBoxes::Error(this, e.Message());
    }
}

void TfrmMain::SetUpPayeeBox()
{
    QComboBox *payee = ui->cxlkcbPayee;
    payee->setModel(&FPayees.dsData());
    payee->setModelColumn(FPayees.GetDataSet().KeyColumn());
    payee->lineEdit()->setMaxLength(TdmPayee::MaxNameLength);
    // The form styles the box before it makes it editable, and an edit made under a style sheet
    // keeps the window's font instead of the box's ten points.
    payee->lineEdit()->setFont(payee->font());
    // With a placeholder the box never picks the first name by itself when the list fills up.
    // Set here because a form drops a text that is only a blank.
    payee->setPlaceholderText(QStringLiteral(" "));
    // Starts with no payee picked and an empty edit.
    payee->setCurrentIndex(-1);
    payee->setEditText(QString());
    // Names containing what is typed, whatever the letter case, are offered as the user types,
    // the name equal to it first, then those that begin with it: a view of its own that
    // follows the typing does the choosing and the order.
    FPayeeOffer = new ListFilter(FPayees.GetDataSet());
    // Parented to the window, so the filter is freed with it.
    FPayeeOffer->setParent(this);
    payee->completer()->setModel(FPayeeOffer);
    payee->completer()->setCompletionColumn(FPayees.GetDataSet().KeyColumn());
    payee->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // The completer shows the filtered view as it is without filtering again itself, so the order
    // ListFilter gives is kept.
    payee->completer()->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    // textEdited fires only for the user's typing, not for setEditText from code, so a name set by
    // the picker does not refilter the offer.
    connect(payee->lineEdit(), &QLineEdit::textEdited, FPayeeOffer,
            [this](const QString &text) { FPayeeOffer->SetText(text.trimmed()); });
}

void TfrmMain::ConnectControls()
{
    connect(ui->cbAccount, &QComboBox::currentIndexChanged, this, &TfrmMain::cbAccountChange);
    // activated fires only on the user's choice, so setting the index from code (as
    // cbAccountChange and RequestBankSupport do) never asks for bank support.
    connect(ui->cbBank, &QComboBox::activated, this, &TfrmMain::cbBankChange);
    connect(ui->chkPayee, &QCheckBox::toggled, this, &TfrmMain::chkPayeeClick);
    connect(ui->btnPayee, &QPushButton::clicked, this, &TfrmMain::btnPayeeClick);
    connect(ui->chkAmount, &QCheckBox::toggled, this, &TfrmMain::chkAmountClick);
    connect(ui->btnWording, &QPushButton::clicked, this, &TfrmMain::btnWordingClick);
    connect(ui->lblWeb, &QLabel::linkActivated, this, WebPage(QStringLiteral("/download/in")));
    connect(ui->btnPrint, &QToolButton::clicked, this, &TfrmMain::btnPrintClick);
    // The amount box's own filter serves its focus events; the application-wide one sees key
    // presses aimed at any widget of the window.
    ui->cxceAmount->installEventFilter(this);
    qApp->installEventFilter(this);
}

void TfrmMain::ConnectMenus()
{
    // The hook is captured by reference to the member, so a hook assigned after ConnectMenus is
    // still the one called; an empty hook does nothing.
    const auto run = [](const std::function<void()> &hook) {
        return [&hook] {
            if (hook)
                hook();
        };
    };
    connect(ui->miPayee, &QAction::triggered, this, &TfrmMain::btnPayeeClick);
    // The accounts may have changed in the dialog.
    connect(ui->actionAccounts, &QAction::triggered, this, [this] {
        // The list is reloaded even without a hook, since the accounts may have changed elsewhere.
        if (ShowAccounts)
            ShowAccounts();
        FillAccounts();
    });
    connect(ui->miDataFileLocation, &QAction::triggered, this,
            [this] { Shell::Open(QUrl::fromLocalFile(FMain.DataPath)); });
    for (QAction *printCheque : {ui->miPrintChequeMenu, ui->miPrintCheque})
        connect(printCheque, &QAction::triggered, this, &TfrmMain::btnPrintClick);
    for (QAction *printEnvelope : {ui->miPrintEnvelope, ui->miPrintEnvelopeBtn})
        connect(printEnvelope, &QAction::triggered, this, run(ShowEnvelopePrint));
    connect(ui->miPrintBatch, &QAction::triggered, this, run(PrintBatch));
    connect(ui->miRegister, &QAction::triggered, this, run(ShowRegister));
    for (QAction *options : {ui->miOptions, ui->miOptionsBtn})
        connect(options, &QAction::triggered, this, run(ShowOptions));
    connect(ui->miUserGuide, &QAction::triggered, this, WebPage(QStringLiteral("/user-guide")));
    connect(ui->ChequenotPrintedProperly1, &QAction::triggered, this,
            WebPage(QStringLiteral("/printing-tips")));
    connect(ui->miCheckUpdate, &QAction::triggered, this, run(CheckForUpdate));
    connect(ui->miForum, &QAction::triggered, this, WebPage(QStringLiteral("/support")));
    connect(ui->About1, &QAction::triggered, this, run(ShowAbout));

    // The Print button's drop-down shares its commands with the menus.
    auto *pmenuPrint = new QMenu(ui->btnPrint);
    pmenuPrint->setObjectName(QStringLiteral("pmenuPrint"));
    pmenuPrint->addAction(ui->miPrintCheque);
    pmenuPrint->addAction(ui->miPrintEnvelopeBtn);
    pmenuPrint->addSeparator();
    pmenuPrint->addAction(ui->miOptionsBtn);
    ui->btnPrint->setMenu(pmenuPrint);
}

void TfrmMain::showEvent(QShowEvent *event)
{
    CentreOnScreen(*this);
    // The accounts as they are when the window opens; a window the system only shows again
    // (after a minimize) keeps what is entered.
    if (!event->spontaneous())
        FillAccounts();
    QMainWindow::showEvent(event);
    // The payee box takes the focus on every show, including after a minimize.
    ui->cxlkcbPayee->setFocus();
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    // Keys count only while this window is active, aimed at one of its widgets, and while the
    // payee popup is closed, so Enter there still picks a name. Returning true consumes the key.
    if (event->type() == QEvent::KeyPress && isActiveWindow()) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const QWidget *target = qobject_cast<QWidget *>(watched);
        if (target && target->window() == this && !(ui->cxlkcbPayee->view()->isVisible())) {
            if (key->key() == Qt::Key_F12 || (enter && key->modifiers() == Qt::ControlModifier)) {
                btnPayeeClick();
                return true;
            }
            // Keypad Enter counts as plain Enter; any other modifier leaves the key to the widget.
            if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                btnPrintClick();
                return true;
            }
        }
    }
    // An amount of zero clears the box; any other amount is selected once the click has placed the
    // cursor.
    if (watched == ui->cxceAmount && event->type() == QEvent::FocusIn) {
        // Typing starts from nothing on a zero amount; otherwise the whole amount is selected.
        if (AmountValue() == 0)
            ui->cxceAmount->clear();
        else
            QMetaObject::invokeMethod(ui->cxceAmount, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    // Grouped as the cheque groups the figures.
    if (watched == ui->cxceAmount && event->type() == QEvent::FocusOut && AmountValue() > 0) {
        // Only an amount that parses and is above zero is regrouped; other text is left as typed.
        const Money amount = AmountValue();
        ui->cxceAmount->setText(GroupedAmount(amount));
    }
    return QMainWindow::eventFilter(watched, event);
}

Money TfrmMain::AmountValue() const
{
    const QString text = ui->cxceAmount->text();
    // Text that does not parse counts as 0, so btnPrintClick reports it as not a valid amount.
    return MoneyProblem(text).isEmpty() ? ParseMoney(text) : 0;
}

void TfrmMain::cbBankChange(int index)
{
    if (index == ui->cbBank->count() - 1)
        RequestBankSupport();
}

void TfrmMain::RequestBankSupport()
{
    MessageBoxes::Info(
        this, QStringLiteral(
                  "Thanks for using Vantrel Cheque Writer!\n\r\n\rIf your favourite bank does not show up "
                  "here, you may send me "
                  "a piece of BLANK coloured scanned cheque of 600 dpi, and let me know the width and height "
                  "of the cheque in "
                  "Millimeter (mm), I will try to add your bank cheque support in the next upgrade cycle."));
    // Builds a mailto link whose subject and body are filled in, encoded strictly, then puts the
    // list back on its first bank.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"),
                       QStringLiteral("Please Support My Bank Cheque Book in India"));
    query.addQueryItem(
        QStringLiteral("body"),
        QStringLiteral("Attached herewith a piece of BLANK coloured scanned cheque of 600 dpi, with the "
                       "following dimentions:\n\nWidth (mm): \nHeight (mm): \ndpi: \n"));
    QUrl mail(QStringLiteral("mailto:") + Shell::SupportEmail());
    mail.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    Shell::Open(mail);
    ui->cbBank->setCurrentIndex(0);
}

void TfrmMain::chkPayeeClick()
{
    // Unticking clears the payee, so the print check for an empty payee does not apply.
    if (!ui->chkPayee->isChecked())
        ui->cxlkcbPayee->setEditText(QString());
    ui->cxlkcbPayee->setEnabled(ui->chkPayee->isChecked());
}

void TfrmMain::chkAmountClick()
{
    // Unticking the amount also resets the wording to English, left to right.
    if (!ui->chkAmount->isChecked()) {
        ui->cxceAmount->clear();
        FWordingMode = 0;
        ShowWording(QStringLiteral("English"), true);
    }
    ui->cxceAmount->setEnabled(ui->chkAmount->isChecked());
    ui->btnWording->setEnabled(ui->chkAmount->isChecked());
}

void TfrmMain::ShowWording(const QString &text, bool leftToRight)
{
    ui->cxteWording->setText(text);
    ui->cxteWording->setLayoutDirection(leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
    ui->cxteWording->setAlignment(leftToRight ? Qt::AlignLeft : Qt::AlignRight);
}

void TfrmMain::FocusAmount()
{
    ui->cxceAmount->setFocus();
    ui->cxceAmount->selectAll();
}

void TfrmMain::btnPayeeClick()
{
    // An empty name means the picker closed without a choice, or there is no hook; nothing changes
    // then.
    const QString name = ChoosePayee ? ChoosePayee() : QString();
    if (name.isEmpty())
        return;
    ui->cxlkcbPayee->setEditText(name);
    if (ui->cxceAmount->isEnabled())
        FocusAmount();
    if (!ui->chkPayee->isChecked())
        ui->chkPayee->setChecked(true);
}

void TfrmMain::btnWordingClick()
{
    if (!ChooseWording)
        return;
    // The dialog is handed the user's wording and direction while they are shown, and otherwise
    // empty text read left to right.
    uint8_t mode = UserInputWording;
    QString wording = FWordingMode == UserInputWording ? ui->cxteWording->text() : QString();
    bool leftToRight =
        FWordingMode == UserInputWording ? ui->cxteWording->layoutDirection() == Qt::LeftToRight : true;
    if (!ChooseWording(mode, wording, leftToRight))
        return;
    FWordingMode = mode;
    if (mode == UserInputWording)
        ShowWording(wording, leftToRight);
    else
        ShowWording(QStringLiteral("English"), true);
}

void TfrmMain::btnPrintClick()
{
    // The checks run in order, and any failure stops the print. An empty payee while the payee is
    // ticked opens the picker instead. An amount of zero or less while the amount is ticked is
    // refused. An amount over the maximum is refused even when the amount is unticked.
    if (ui->chkPayee->isChecked() && ui->cxlkcbPayee->currentText().trimmed().isEmpty()) {
        btnPayeeClick();
        return;
    }
    const Money amount = AmountValue();
    if (ui->chkAmount->isChecked() && amount <= 0) {
        MessageBoxes::Info(this, QStringLiteral("Please enter a valid amount."));
        FocusAmount();
        return;
    }
    if (amount > MaxChequeAmount) {
        MessageBoxes::Info(this, QStringLiteral("Please enter an amount smaller than %1.")
                                     .arg(QLocale().toString(double(MaxChequeAmount / MoneyScale), 'f', 2)));
        FocusAmount();
        return;
    }
    if (ui->dtpDate->hasFocus()) {
        // Commits a date that is being typed.
        ui->btnPrint->setFocus();
        ui->dtpDate->setFocus();
    }
    ChequeRequest request;
    request.BankID = FReport.FindBankID(ui->cbBank->currentText());
    request.Date = ui->dtpDate->date();
    request.DateOn = ui->chkDate->isChecked();
    request.Payee = ui->cxlkcbPayee->currentText().trimmed();
    request.Amount = amount;
    request.Crossing = ui->cxcbCrossingOption->currentIndex();
    request.Wording = ChequeRequest::WordingMode(FWordingMode);
    request.TypedWording = ui->cxteWording->text();
    request.LeftToRight = ui->cxteWording->layoutDirection() == Qt::LeftToRight;
    // Set only when a page reached the printer; an account print refused before printing leaves it
    // false.
    bool printed = false;
    if (const std::optional<Account> account = ChosenAccount()) {
        printed = PrintFromChosenAccount(*account, request);
    } else {
        try {
            printed = FReport.PrintRequest(request, FOutput);
        } catch (const Error &e) {
            MessageBoxes::Error(this, e.Message());
            return;
        }
    }
    // Only a page that reached the printer can have printed nicely or not.
    if (printed && FOptions.FirstPrintPromptPending()) {
        if (!MessageBoxes::Question(this, FirstPrintQuestion))
            Shell::Open(Shell::WebPage(QStringLiteral("/printing-tips")));
        try {
            FOptions.SetFirstPrintPromptShown(NowDateTime());
        } catch (const Error &e) {
            MessageBoxes::Error(this, e.Message());
        }
    }
}

bool TfrmMain::PrintFromChosenAccount(const Account &account, const ChequeRequest &request)
{
    // An empty leaf box is passed as no leaf at all.
    const QString typedLeaf = ui->edLeaf->text().trimmed();
    const std::optional<QString> leaf = typedLeaf.isEmpty() ? std::nullopt : std::optional(typedLeaf);
    std::optional<RegisterRow> row;
    try {
        if (const QString problem =
                AccountChequeProblem(FRegister, account, leaf, request, QDate::currentDate());
            !problem.isEmpty()) {
            // A problem found before printing stops the print with nothing printed or recorded.
            MessageBoxes::Info(this, problem + QStringLiteral(" Nothing was printed."));
            // The date is what to correct when the bank could no longer pay it; the leaf otherwise.
            if (request.DateOn && !ChequeDateProblem(request.Date, QDate::currentDate()).isEmpty())
                ui->dtpDate->setFocus();
            else
                ui->edLeaf->setFocus();
            return false;
        }
        row = PrintFromAccount(FReport, FOptions.Record(), FRegister, account, leaf, request, FOutput);
    } catch (const PrintedNotRecordedError &e) {
        MessageBoxes::Error(this, e.Message());
        ShowNextLeaf();
        return true;
    } catch (const Error &e) {
        MessageBoxes::Error(this, e.Message());
        return false;
    }
    // An empty result means nothing printed, so there is nothing to ask about.
    if (!row)
        return false;
    AskPrintedCorrectly(*row);
    return true;
}

void TfrmMain::AskPrintedCorrectly(const RegisterRow &row)
{
    // On No, the leaf is voided and the box moves to the leaf after it. The user is told which
    // leaf to load when one is free. On Yes, the box simply moves on.
    if (!MessageBoxes::Question(this, QStringLiteral("Did cheque %1 print correctly?").arg(row.Leaf))) {
        // The leaf is spent: it stays in the register as void and the entry waits for the next one.
        try {
            FRegister.Void(row.Id);
            ShowNextLeaf(row.Leaf);
            const QString next = ui->edLeaf->text();
            QString told = QStringLiteral("Cheque %1 is void in the register.").arg(row.Leaf);
            if (!next.isEmpty())
                told +=
                    QStringLiteral(" Put leaf %1 in the printer and press Print to print the cheque again.")
                        .arg(next);
            MessageBoxes::Info(this, told);
        } catch (const Error &e) {
            MessageBoxes::Error(this, e.Message());
        }
        return;
    }
    ShowNextLeaf(row.Leaf);
}
