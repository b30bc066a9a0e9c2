#include "ui/VTMain.h"

#include "amount/AmountFigures.h"
#include "cheque/ChequeRequest.h"
#include "cheque/ExtraOptions.h"
#include "cheque/VTDataReportIN.h"
#include "common/Error.h"
#include "data/VTDataMain.h"
#include "data/VTDataOptions.h"
#include "data/VTDataPayee.h"
#include "ui/VTFrmBase.h"
#include "ui/VTMessages.h"
#include "ui/VTShell.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDateTime>
#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QUrlQuery>

namespace {

constexpr int EntryBandHeight = 109;
constexpr int WordingBandHeight = 49;

constexpr uint8_t UserInputWording = uint8_t(ChequeRequest::WordingMode::UserInput);

const QString FirstPrintQuestion = QStringLiteral(
    "Is the cheque printed nicely? \r\n\r\nNote: This message will only be shown 1 time. If the cheque is not "
    "printed nicely, a useful tip will be displayed in the web browser. This tip is also accessible from the Help "
    "menu.");

QWidget *Band(QWidget *parent, int top, int height, const QColor &color)
{
    auto *band = new QWidget(parent);
    band->setGeometry(0, top, TfrmMain::ClientWidth, height);
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, color);
    band->setPalette(palette);
    return band;
}

// A one-pixel line under a borderless box, like the lines of a paper cheque.
void Underline(QWidget *box)
{
    auto *line = new QFrame(box->parentWidget());
    line->setGeometry(box->x(), box->y() + box->height(), box->width(), 1);
    line->setStyleSheet(QStringLiteral("background: #404040;"));
}

// A box without border that takes its band's colour.
void Borderless(QWidget *box)
{
    box->setStyleSheet(QStringLiteral("QLineEdit, QComboBox { border: none; background: transparent; }"));
}

} // namespace

TfrmMain::TfrmMain(TdmMain &main, TdmOptions &options, TdmPayee &payees, TdmReportIN &report,
                   TReportOutputTarget &output, QWidget *parent)
    : QMainWindow(parent), FMain(main), FOptions(options), FPayees(payees), FReport(report), FOutput(output)
{
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    setWindowTitle(QStringLiteral("Vantrel Cheque Writer"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    BuildControls();
    BuildMenus();
    FWordingMode = 0;
    // The window keeps its size: the client area is fixed and the menu bar adds its own height.
    adjustSize();
    setFixedSize(sizeHint());
}

int TfrmMain::BankListRows(int entries)
{
    if (entries <= 8)
        return 8;
    return entries <= 21 ? entries - 1 : 21;
}

void TfrmMain::BuildControls()
{
    auto *client = new QWidget(this);
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);
    QFont tenPoint = font();
    tenPoint.setPointSize(10);

    QWidget *entry = Band(client, 0, EntryBandHeight, TfrmVTBaseDlg::LightBlue());
    QWidget *wording = Band(client, EntryBandHeight, WordingBandHeight, TfrmVTBaseDlg::LightBlue());
    QWidget *bar = Band(client, EntryBandHeight + WordingBandHeight, ClientHeight - EntryBandHeight - WordingBandHeight,
                        Qt::white);
    auto *barLine = new QFrame(bar);
    barLine->setGeometry(0, 0, ClientWidth, 1);
    barLine->setStyleSheet(QStringLiteral("background: #a0a0a0;"));

    cbBank = new QComboBox(entry);
    cbBank->setGeometry(10, 8, 260, 24);
    cbBank->setFont(tenPoint);
    QStringList banks;
    FReport.FillBankList(banks);
    cbBank->addItems(banks);
    cbBank->setMaxVisibleItems(BankListRows(cbBank->count()));
    // The Fusion style opens this kind of list over the whole screen height and ignores the row
    // count unless the list drops down as a plain list.
    cbBank->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    cbBank->view()->setMinimumWidth(430);
    cbBank->setCurrentIndex(0);
    connect(cbBank, &QComboBox::activated, this, &TfrmMain::cbBankChange);

    chkDate = new QCheckBox(entry);
    chkDate->setGeometry(300, 12, 18, 18);
    chkDate->setChecked(true);
    dtpDate = new QDateEdit(QDate::currentDate(), entry);
    dtpDate->setGeometry(320, 8, 133, 24);
    dtpDate->setCalendarPopup(true);
    dtpDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpDate->setFont(tenPoint);
    connect(chkDate, &QCheckBox::toggled, dtpDate, &QWidget::setEnabled);

    chkPayee = new QCheckBox(QStringLiteral("Payee:"), entry);
    chkPayee->setGeometry(10, 44, 70, 22);
    chkPayee->setChecked(true);
    chkPayee->setFont(tenPoint);
    connect(chkPayee, &QCheckBox::toggled, this, &TfrmMain::chkPayeeClick);
    cxlkcbPayee = new QComboBox(entry);
    cxlkcbPayee->setGeometry(85, 42, 330, 24);
    cxlkcbPayee->setEditable(true);
    cxlkcbPayee->setInsertPolicy(QComboBox::NoInsert);
    cxlkcbPayee->setFont(tenPoint);
    cxlkcbPayee->setModel(&FPayees.dsData());
    cxlkcbPayee->setModelColumn(FPayees.GetDataSet().KeyColumn());
    cxlkcbPayee->lineEdit()->setMaxLength(TdmPayee::MaxNameLength);
    // With a placeholder the box never picks the first name by itself when the list fills up.
    cxlkcbPayee->setPlaceholderText(QStringLiteral(" "));
    cxlkcbPayee->setCurrentIndex(-1);
    cxlkcbPayee->setEditText(QString());
    // Names containing what is typed, whatever the letter case, are offered as the user types,
    // the name equal to it first, then those that begin with it: a view of its own that
    // follows the typing does the choosing and the order.
    FPayeeOffer = new TListFilter(FPayees.GetDataSet());
    FPayeeOffer->setParent(this);
    cxlkcbPayee->completer()->setModel(FPayeeOffer);
    cxlkcbPayee->completer()->setCompletionColumn(FPayees.GetDataSet().KeyColumn());
    cxlkcbPayee->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    cxlkcbPayee->completer()->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    connect(cxlkcbPayee->lineEdit(), &QLineEdit::textEdited, FPayeeOffer,
            [this](const QString &text) { FPayeeOffer->SetText(text.trimmed()); });
    Borderless(cxlkcbPayee);
    Underline(cxlkcbPayee);
    btnPayee = new QPushButton(QStringLiteral("..."), entry);
    btnPayee->setGeometry(423, 42, 30, 24);
    btnPayee->setToolTip(QStringLiteral("CTRL+Enter to select Payees"));
    connect(btnPayee, &QPushButton::clicked, this, &TfrmMain::btnPayeeClick);

    chkAmount = new QCheckBox(QStringLiteral("Amount:"), entry);
    chkAmount->setGeometry(10, 78, 75, 22);
    chkAmount->setChecked(true);
    chkAmount->setFont(tenPoint);
    connect(chkAmount, &QCheckBox::toggled, this, &TfrmMain::chkAmountClick);
    cxceAmount = new QLineEdit(entry);
    cxceAmount->setGeometry(85, 76, 150, 24);
    cxceAmount->setFont(tenPoint);
    // Digits with grouping commas and at most two decimals: the amount of a cheque. Sixteen
    // digits and the commas of their Indian grouping, so that an amount the box has grouped can
    // still be edited.
    cxceAmount->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9,]{0,23}(\\.[0-9]{0,2})?")), cxceAmount));
    cxceAmount->installEventFilter(this);
    Borderless(cxceAmount);
    Underline(cxceAmount);
    cxcbCrossingOption = new QComboBox(entry);
    cxcbCrossingOption->setGeometry(245, 76, 208, 24);
    for (const char *caption : CrossingCaptions)
        cxcbCrossingOption->addItem(QString::fromLatin1(caption));
    cxcbCrossingOption->setCurrentIndex(0);

    btnWording = new QPushButton(QStringLiteral("Wording:"), wording);
    btnWording->setGeometry(10, 12, 70, 25);
    connect(btnWording, &QPushButton::clicked, this, &TfrmMain::btnWordingClick);
    cxteWording = new QLineEdit(wording);
    cxteWording->setGeometry(85, 12, 368, 24);
    cxteWording->setReadOnly(true);
    cxteWording->setFont(tenPoint);
    Borderless(cxteWording);
    Underline(cxteWording);
    ShowWording(QStringLiteral("English"), true);

    lblWeb = new QLabel(QStringLiteral("<a href=\"country\">Country: India</a>"), bar);
    lblWeb->setGeometry(10, 14, 150, 20);
    lblWeb->setStyleSheet(QStringLiteral("color: blue;"));
    lblWeb->setCursor(Qt::PointingHandCursor);
    connect(lblWeb, &QLabel::linkActivated, this,
            [] { VTShell::Open(VTShell::WebPage(QStringLiteral("/download/in"))); });

    btnPrint = new QToolButton(bar);
    btnPrint->setText(QStringLiteral("&Print"));
    btnPrint->setGeometry(363, 10, 90, 27);
    btnPrint->setPopupMode(QToolButton::MenuButtonPopup);
    connect(btnPrint, &QToolButton::clicked, this, &TfrmMain::btnPrintClick);

    setTabOrder(cxlkcbPayee, cxceAmount);
    setTabOrder(cxceAmount, cxcbCrossingOption);
    setTabOrder(cxcbCrossingOption, cbBank);
    setTabOrder(cbBank, chkDate);
    setTabOrder(chkDate, dtpDate);
    setTabOrder(dtpDate, btnPayee);
    setTabOrder(btnPayee, chkPayee);
    setTabOrder(chkPayee, chkAmount);
    qApp->installEventFilter(this);
}

void TfrmMain::BuildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Payee"), this, &TfrmMain::btnPayeeClick);
    file->addSeparator();
    file->addAction(QStringLiteral("&Data File Location"), this,
                    [this] { VTShell::Open(QUrl::fromLocalFile(FMain.DataPath)); });
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);

    const auto run = [](const std::function<void()> &hook) {
        return [&hook] {
            if (hook)
                hook();
        };
    };
    QMenu *tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->addAction(QStringLiteral("&Print Cheque"), this, &TfrmMain::btnPrintClick);
    tools->addAction(QStringLiteral("Print &Envelope"), this, run(ShowEnvelopePrint));
    tools->addAction(QStringLiteral("Print &Batch..."), this, run(PrintBatch));
    tools->addSeparator();
    tools->addAction(QStringLiteral("&Options..."), this, run(ShowOptions));

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("User &Guide"), this,
                    [] { VTShell::Open(VTShell::WebPage(QStringLiteral("/user-guide"))); });
    help->addAction(QStringLiteral("&Cheque not Printed Properly?"), this,
                    [] { VTShell::Open(VTShell::WebPage(QStringLiteral("/printing-tips"))); });
    help->addSeparator();
    help->addAction(QStringLiteral("Check for &Update"), this, run(CheckForUpdate));
    help->addAction(QStringLiteral("&Support"), this,
                    [] { VTShell::Open(VTShell::WebPage(QStringLiteral("/support"))); });
    help->addSeparator();
    help->addAction(QStringLiteral("&About"), this, run(ShowAbout));

    auto *printMenu = new QMenu(btnPrint);
    printMenu->addAction(QStringLiteral("&Print Cheque"), this, &TfrmMain::btnPrintClick);
    printMenu->addAction(QStringLiteral("Print &Envelope"), this, run(ShowEnvelopePrint));
    printMenu->addSeparator();
    printMenu->addAction(QStringLiteral("Options..."), this, run(ShowOptions));
    btnPrint->setMenu(printMenu);
}

void TfrmMain::showEvent(QShowEvent *event)
{
    CentreOnScreen(*this);
    QMainWindow::showEvent(event);
    cxlkcbPayee->setFocus();
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isActiveWindow()) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const QWidget *target = qobject_cast<QWidget *>(watched);
        if (target && target->window() == this && !(cxlkcbPayee->view()->isVisible())) {
            if (key->key() == Qt::Key_F12 || (enter && key->modifiers() == Qt::ControlModifier)) {
                btnPayeeClick();
                return true;
            }
            if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                btnPrintClick();
                return true;
            }
        }
    }
    if (watched == cxceAmount && event->type() == QEvent::FocusIn) {
        // Typing starts from nothing on a zero amount; otherwise the whole amount is selected.
        if (AmountValue() == 0)
            cxceAmount->clear();
        else
            QMetaObject::invokeMethod(cxceAmount, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    // Grouped as the cheque groups the figures.
    if (watched == cxceAmount && event->type() == QEvent::FocusOut && AmountValue() > 0) {
        const Money amount = AmountValue();
        cxceAmount->setText(FormatAmount(AmountFigureFormat(false, amount), amount, QLatin1Char('.')));
    }
    return QMainWindow::eventFilter(watched, event);
}

Money TfrmMain::AmountValue() const
{
    const QString text = cxceAmount->text();
    return MoneyProblem(text).isEmpty() ? ParseMoney(text) : 0;
}

void TfrmMain::cbBankChange(int index)
{
    if (index == cbBank->count() - 1)
        RequestBankSupport();
}

void TfrmMain::RequestBankSupport()
{
    VTMessages::Info(this, QStringLiteral(
        "Thanks for using Vantrel Cheque Writer!\n\r\n\rIf your favourite bank does not show up here, you may send me "
        "a piece of BLANK coloured scanned cheque of 600 dpi, and let me know the width and height of the cheque in "
        "Millimeter (mm), I will try to add your bank cheque support in the next upgrade cycle."));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Please Support My Bank Cheque Book in India"));
    query.addQueryItem(QStringLiteral("body"),
                       QStringLiteral("Attached herewith a piece of BLANK coloured scanned cheque of 600 dpi, with the "
                                      "following dimentions:\n\nWidth (mm): \nHeight (mm): \ndpi: \n"));
    QUrl mail(QStringLiteral("mailto:") + VTShell::SupportEmail());
    mail.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    VTShell::Open(mail);
    cbBank->setCurrentIndex(0);
}

void TfrmMain::chkPayeeClick()
{
    if (!chkPayee->isChecked())
        cxlkcbPayee->setEditText(QString());
    cxlkcbPayee->setEnabled(chkPayee->isChecked());
}

void TfrmMain::chkAmountClick()
{
    if (!chkAmount->isChecked()) {
        cxceAmount->clear();
        FWordingMode = 0;
        ShowWording(QStringLiteral("English"), true);
    }
    cxceAmount->setEnabled(chkAmount->isChecked());
    btnWording->setEnabled(chkAmount->isChecked());
}

void TfrmMain::ShowWording(const QString &text, bool leftToRight)
{
    cxteWording->setText(text);
    cxteWording->setLayoutDirection(leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
    cxteWording->setAlignment(leftToRight ? Qt::AlignLeft : Qt::AlignRight);
}

void TfrmMain::FocusAmount()
{
    cxceAmount->setFocus();
    cxceAmount->selectAll();
}

void TfrmMain::btnPayeeClick()
{
    const QString name = ChoosePayee ? ChoosePayee() : QString();
    if (name.isEmpty())
        return;
    cxlkcbPayee->setEditText(name);
    if (cxceAmount->isEnabled())
        FocusAmount();
    if (!chkPayee->isChecked())
        chkPayee->setChecked(true);
}

void TfrmMain::btnWordingClick()
{
    if (!ChooseWording)
        return;
    uint8_t mode = UserInputWording;
    QString wording = FWordingMode == UserInputWording ? cxteWording->text() : QString();
    bool leftToRight =
        FWordingMode == UserInputWording ? cxteWording->layoutDirection() == Qt::LeftToRight : true;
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
    if (chkPayee->isChecked() && cxlkcbPayee->currentText().trimmed().isEmpty()) {
        btnPayeeClick();
        return;
    }
    const Money amount = AmountValue();
    if (chkAmount->isChecked() && amount <= 0) {
        VTMessages::Info(this, QStringLiteral("Please enter a valid amount."));
        FocusAmount();
        return;
    }
    if (amount > MaxChequeAmount) {
        VTMessages::Info(this, QStringLiteral("Please enter an amount smaller than %1.")
                                   .arg(QLocale().toString(double(MaxChequeAmount / MoneyScale), 'f', 2)));
        FocusAmount();
        return;
    }
    if (dtpDate->hasFocus()) {
        // Commits a date that is being typed.
        btnPrint->setFocus();
        dtpDate->setFocus();
    }
    ChequeRequest request;
    request.BankID = FReport.FindBankID(cbBank->currentText());
    request.Date = dtpDate->date();
    request.DateOn = chkDate->isChecked();
    request.Payee = cxlkcbPayee->currentText().trimmed();
    request.Amount = amount;
    request.Crossing = cxcbCrossingOption->currentIndex();
    request.Wording = ChequeRequest::WordingMode(FWordingMode);
    request.TypedWording = cxteWording->text();
    request.LeftToRight = cxteWording->layoutDirection() == Qt::LeftToRight;
    bool printed = false;
    try {
        printed = FReport.PrintRequest(request, FOutput);
    } catch (const Error &e) {
        VTMessages::Error(this, e.Message());
        return;
    }
    // Only a page that reached the printer can have printed nicely or not.
    if (printed && FOptions.FirstPrintPromptPending()) {
        if (!VTMessages::Question(this, FirstPrintQuestion))
            VTShell::Open(VTShell::WebPage(QStringLiteral("/printing-tips")));
        try {
            FOptions.SetFirstPrintPromptShown(NowDateTime());
        } catch (const Error &e) {
            VTMessages::Error(this, e.Message());
        }
    }
}
