#include "ui/VTDlgOptions.h"

#include "common/Error.h"
#include "data/VTDataOptions.h"
#include "options/VTOptions.h"
#include "ui/OptionsPictures.h"
#include "ui/VTMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QValidator>

namespace {

constexpr int GroupLeft = 17;
constexpr int GroupWidth = 449;
constexpr int IndexShiftRightOrDown = 0;
constexpr int IndexAdvanced = 1;
constexpr int IndexPortrait = 0;
constexpr int IndexRight = 1;

// Stops typing beyond the limit without cutting a longer text that was stored earlier: the
// allowance is the limit or the length the box already holds, whichever is greater.
class TTypingLimit : public QValidator
{
public:
    TTypingLimit(int limit, QLineEdit *edit) : QValidator(edit), FLimit(limit), FAllowance(limit)
    {
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString &text) { FAllowance = std::max<int>(FLimit, text.size()); });
    }
    State validate(QString &input, int &) const override
    {
        return input.size() <= FAllowance ? Acceptable : Invalid;
    }

private:
    int FLimit;
    int FAllowance;
};

QGroupBox *NewGroup(QWidget *page, const QString &title, int top, int height)
{
    auto *group = new QGroupBox(title, page);
    group->setGeometry(GroupLeft, top, GroupWidth, height);
    return group;
}

QLabel *NewLabel(QWidget *parent, const QString &text, int left, int top, QWidget *buddy = nullptr)
{
    auto *label = new QLabel(text, parent);
    label->adjustSize();
    label->move(left, top);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QComboBox *NewList(QWidget *parent, const QStringList &items, const QRect &geometry, const char *name)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->addItems(items);
    list->setGeometry(geometry);
    return list;
}

QCheckBox *NewCheckBox(QWidget *parent, const QString &text, int left, int top, const char *name)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->adjustSize();
    box->move(left, top);
    return box;
}

QLabel *NewPicture(QWidget *parent, const QPixmap &picture, int left, int top, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(picture);
    label->setGeometry(left, top, picture.width(), picture.height());
    return label;
}

// A "Prefix: [  ]  Suffix: [  ]" row of a style group; each box stops typing at its option's length.
void NewEncloseRow(QGroupBox *group, OptionKey prefixKey, OptionKey suffixKey, QLineEdit *&prefix,
                   QLineEdit *&suffix, const char *prefixName, const char *suffixName)
{
    const int top = 22;
    prefix = new QLineEdit(group);
    prefix->setObjectName(QString::fromLatin1(prefixName));
    prefix->setGeometry(70, top, 80, 22);
    prefix->setValidator(new TTypingLimit(StoredOptionOf(prefixKey).maximum, prefix));
    NewLabel(group, QObject::tr("Prefix:"), 16, top + 3, prefix);
    suffix = new QLineEdit(group);
    suffix->setObjectName(QString::fromLatin1(suffixName));
    suffix->setGeometry(230, top, 80, 22);
    suffix->setValidator(new TTypingLimit(StoredOptionOf(suffixKey).maximum, suffix));
    NewLabel(group, QObject::tr("Suffix:"), 176, top + 3, suffix);
}

} // namespace

TfrmDlgOptions::TfrmDlgOptions(TdmOptions &store, const TVTOptions &record, QWidget *parent)
    : TfrmVTBaseDlg(ClientWidth, ClientHeight, parent), pcOptions(new QTabWidget(this)),
      btnOK(new QPushButton(tr("&OK"), ButtonBar())), btnCancel(new QPushButton(tr("&Cancel"), ButtonBar())),
      FStore(store)
{
    setWindowTitle(tr("Options"));
    pcOptions->setObjectName(QStringLiteral("pcOptions"));
    pcOptions->setGeometry(8, 8, 494, 313);
    BuildPrinterAdjustmentPage();
    BuildPrinterPage();
    BuildFontPage();
    BuildStylePage();
    BuildLocalePage();
    BuildGeneralPage();

    const int buttonTop = (ButtonBarHeight - 25) / 2 + 1;
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(ClientWidth - 2 * (75 + 8), buttonTop, 75, 25);
    btnOK->setDefault(true);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(ClientWidth - (75 + 8), buttonTop, 75, 25);
    btnCancel->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &TfrmDlgOptions::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    FormCreate(record);
}

void TfrmDlgOptions::Execute(TdmOptions &store, const TVTOptions &record, QWidget *parent)
{
    TfrmDlgOptions dialog(store, record, parent);
    dialog.exec();
}

QSpinBox *TfrmDlgOptions::NewNumberEdit(QWidget *parent, int minimum, int maximum)
{
    // A spin box is never empty: a cleared box goes back to its last value when it is left.
    auto *edit = new QSpinBox(parent);
    edit->setRange(minimum, maximum);
    edit->setValue(0);
    edit->setAlignment(Qt::AlignCenter);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    edit->installEventFilter(this);
    return edit;
}

void TfrmDlgOptions::BuildPrinterAdjustmentPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsPrinterAdjustment"));
    pcOptions->addTab(page, tr("Printer &Adjustment"));

    QGroupBox *shift = NewGroup(page, tr("Shift Printed Text"), 7, 99);
    shift->setObjectName(QStringLiteral("gbPrinterAdj"));
    cbXOffset = NewList(shift, {tr("Shift Right"), tr("Shift Left")}, QRect(16, 24, 110, 24), "cbXOffset");
    // The number is the size of the shift; its direction is the list beside it.
    cxceXOffset = NewNumberEdit(shift, 0, StoredOptionOf(OptionKey::PrinterOffsetX).maximum);
    cxceXOffset->setObjectName(QStringLiteral("cxceXOffset"));
    cxceXOffset->setGeometry(134, 24, 70, 24);
    NewLabel(shift, tr("pixels"), 210, 28);
    cbYOffset = NewList(shift, {tr("Shift Down"), tr("Shift Up")}, QRect(16, 60, 110, 24), "cbYOffset");
    cxceYOffset = NewNumberEdit(shift, 0, StoredOptionOf(OptionKey::PrinterOffsetY).maximum);
    cxceYOffset->setObjectName(QStringLiteral("cxceYOffset"));
    cxceYOffset->setGeometry(134, 60, 70, 24);
    NewLabel(shift, tr("pixels"), 210, 64);
    chkShiftACPayee = NewCheckBox(shift, tr("Shift A/C Payee Position"), 270, 26, "chkShiftACPayee");

    QGroupBox *extend = NewGroup(page, tr("Printable Cheque Width Extension"), 115, 101);
    extend->setObjectName(QStringLiteral("gbExtendWidth"));
    const StoredOption &widthExt = StoredOptionOf(OptionKey::PrinterWidthExt);
    cxceWidthExt = NewNumberEdit(extend, widthExt.minimum, widthExt.maximum);
    cxceWidthExt->setObjectName(QStringLiteral("cxceWidthExt"));
    cxceWidthExt->setGeometry(180, 22, 70, 24);
    NewLabel(extend, tr("Extend printable width by:"), 16, 26, cxceWidthExt);
    NewLabel(extend, tr("mm"), 256, 26);
    auto *note = new QLabel(tr("Note: You may try to extend the printable width for printers that are not able to print "
                               "the cheque details completely, such as missing the last one or two digits of Date on "
                               "smaller cheque sizes."),
                            extend);
    note->setObjectName(QStringLiteral("Label12"));
    note->setWordWrap(true);
    note->setGeometry(16, 52, 417, 44);

    auto *allCheques = new QLabel(tr("Note: These adjustments apply to all cheques."), page);
    allCheques->setObjectName(QStringLiteral("Label14"));
    allCheques->setGeometry(GroupLeft, 226, GroupWidth, 20);
}

void TfrmDlgOptions::BuildPrinterPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsPrinter"));
    pcOptions->addTab(page, tr("&Printer"));

    QGroupBox *feed = NewGroup(page, tr("Cheque Feed"), 7, 266);
    feed->setObjectName(QStringLiteral("gbOrientation"));
    cbChequeLayout = NewList(feed, {tr("Portrait"), tr("Landscape")}, QRect(100, 24, 120, 24), "cbChequeLayout");
    NewLabel(feed, tr("&Orientation:"), 16, 28, cbChequeLayout);
    imgPortrait = NewPicture(feed, OptionsPictures::Feed(true), 300, 22, "imgPortrait");
    imgLandscape = NewPicture(feed, OptionsPictures::Feed(false), 300, 22, "imgLandscape");

    auto *location = new QGroupBox(tr("Printable Location (Experimental)"), feed);
    location->setObjectName(QStringLiteral("GroupBox1"));
    location->setGeometry(12, 150, 423, 107);
    cbSize = NewList(location, {tr("Default"), tr("Advanced")}, QRect(150, 24, 120, 24), "cbSize");
    NewLabel(location, tr("Mode:"), 12, 28, cbSize);
    cbGuide = NewList(location, {tr("Middle"), tr("Right")}, QRect(150, 60, 120, 24), "cbGuide");
    lblGuide = NewLabel(location, tr("Printer Edge Guides:"), 12, 64, cbGuide);
    lblGuide->setObjectName(QStringLiteral("lblGuide"));
    imgA4Middle = NewPicture(location, OptionsPictures::A4(false), 320, 20, "imgA4Middle");
    imgA4Right = NewPicture(location, OptionsPictures::A4(true), 320, 20, "imgA4Right");
    imgA4Middle->hide();
    imgA4Right->hide();

    connect(cbChequeLayout, &QComboBox::currentIndexChanged, this, &TfrmDlgOptions::cbChequeLayoutChange);
    connect(cbSize, &QComboBox::currentIndexChanged, this, &TfrmDlgOptions::cbGuideChange);
    connect(cbGuide, &QComboBox::currentIndexChanged, this, &TfrmDlgOptions::cbGuideChange);
}

void TfrmDlgOptions::BuildFontPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsFont"));
    pcOptions->addTab(page, tr("&Font"));

    QGroupBox *font = NewGroup(page, tr("Font"), 7, 52);
    font->setObjectName(QStringLiteral("gbFont"));
    cxfncbFont = NewList(font, QFontDatabase::families(), QRect(60, 20, 370, 24), "cxfncbFont");
    NewLabel(font, tr("Font:"), 16, 24, cxfncbFont);
}

void TfrmDlgOptions::BuildStylePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    pcOptions->addTab(page, tr("&Style"));

    QGroupBox *payee = NewGroup(page, tr("Payee"), 7, 89);
    payee->setObjectName(QStringLiteral("gbPayeeEnclose"));
    NewEncloseRow(payee, OptionKey::PayeePrefix, OptionKey::PayeeSuffix, edPayeePrefix, edPayeeSuffix,
                  "edPayeePrefix", "edPayeeSuffix");
    cbLongPayeeOption = NewList(payee, {tr("Wrap Payee in 2 Lines"), tr("Reduce Payee Font Size")},
                                QRect(100, 54, 210, 24), "cbLongPayeeOption");
    NewLabel(payee, tr("Long Payee:"), 16, 58, cbLongPayeeOption);

    QGroupBox *amount = NewGroup(page, tr("Amount"), 105, 78);
    amount->setObjectName(QStringLiteral("gbAmountEnclose"));
    NewEncloseRow(amount, OptionKey::AmountPrefix, OptionKey::AmountSuffix, edAmountPrefix, edAmountSuffix,
                  "edAmountPrefix", "edAmountSuffix");
    chkNoTrailingZeros = NewCheckBox(amount, tr("Do not print trailing &zeros when amount has no fractional part"),
                                     16, 50, "chkNoTrailingZeros");

    QGroupBox *wording = NewGroup(page, tr("Amount Wording"), 193, 78);
    wording->setObjectName(QStringLiteral("gbAmountWordingEnclose"));
    NewEncloseRow(wording, OptionKey::AmountWordingPrefix, OptionKey::AmountWordingSuffix,
                  edAmountWordingPrefix, edAmountWordingSuffix, "edAmountWordingPrefix",
                  "edAmountWordingSuffix");
    chkCapitalized = NewCheckBox(wording, tr("Print in &Capital Letters"), 16, 50, "chkCapitalized");
}

void TfrmDlgOptions::BuildLocalePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsLocale"));
    pcOptions->addTab(page, tr("&Locale"));

    QGroupBox *andStyle = NewGroup(page, tr("\"And\" Style"), 7, 101);
    andStyle->setObjectName(QStringLiteral("gbAnd"));
    cbAndStyle = NewList(andStyle, {tr("UK Style"), tr("US Style")}, QRect(70, 24, 120, 24), "cbAndStyle");
    NewLabel(andStyle, tr("&Style:"), 16, 28, cbAndStyle);
    auto *note = new QLabel(tr("UK => One Hundred and Twenty Only\nUS => One Hundred Twenty Only"), andStyle);
    note->setObjectName(QStringLiteral("Label10"));
    note->setGeometry(16, 58, 420, 36);

    // Right-to-left payees are not offered yet; the box keeps the stored value at "off".
    gbRightToLeft = NewGroup(page, tr("Right to Left"), 116, 52);
    gbRightToLeft->setObjectName(QStringLiteral("gbRightToLeft"));
    chkPayeeRTL = NewCheckBox(gbRightToLeft, tr("Payee"), 16, 22, "chkPayeeRTL");
}

void TfrmDlgOptions::BuildGeneralPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsGeneral"));
    pcOptions->addTab(page, tr("General"));

    QGroupBox *general = NewGroup(page, tr("Options"), 7, 52);
    general->setObjectName(QStringLiteral("gbOptions"));
    chkDisableAutoUpdateCheck =
        NewCheckBox(general, tr("&Disable Automatic Update Check"), 16, 22, "chkDisableAutoUpdateCheck");
}

void TfrmDlgOptions::FormCreate(const TVTOptions &record)
{
    pcOptions->setCurrentIndex(0);

    cbChequeLayout->setCurrentIndex(FStore.GetChequeLayout() == IndexPortrait ? 0 : 1);
    cbChequeLayoutChange();

    // The sign of an offset is the direction list; the number is always positive.
    const int x = FStore.GetPrinterOffsetX();
    cbXOffset->setCurrentIndex(x < 0 ? 1 : IndexShiftRightOrDown);
    cxceXOffset->setValue(std::abs(x));
    const int y = FStore.GetPrinterOffsetY();
    cbYOffset->setCurrentIndex(y < 0 ? 1 : IndexShiftRightOrDown);
    cxceYOffset->setValue(std::abs(y));

    edPayeePrefix->setText(FStore.GetPayeePrefix());
    edPayeeSuffix->setText(FStore.GetPayeeSuffix());
    cbLongPayeeOption->setCurrentIndex(FStore.GetLongPayeeOption() != 0 ? 1 : 0);
    edAmountPrefix->setText(FStore.GetAmountPrefix());
    edAmountSuffix->setText(FStore.GetAmountSuffix());
    edAmountWordingPrefix->setText(FStore.GetAmountWordingPrefix());
    edAmountWordingSuffix->setText(FStore.GetAmountWordingSuffix());

    chkCapitalized->setChecked(FStore.GetCapitalized());
    cbAndStyle->setCurrentIndex(FStore.GetAndStyle() == 0 ? 0 : 1);
    cxceWidthExt->setValue(FStore.GetPrinterWidthExt());
    chkShiftACPayee->setChecked(FStore.GetShiftACPayee());
    // A stored face that is not installed stays selectable, so OK does not swap it silently.
    const QString font = FStore.GetFontName();
    if (cxfncbFont->findText(font, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        cxfncbFont->insertItem(0, font);
    cxfncbFont->setCurrentIndex(cxfncbFont->findText(font, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    chkNoTrailingZeros->setChecked(FStore.GetNoTrailingZeros());
    chkDisableAutoUpdateCheck->setChecked(FStore.GetDisableAutoUpdateCheck());

    gbRightToLeft->hide();

    cbSize->setCurrentIndex(record.PrintableLocation() == IndexAdvanced ? 1 : 0);
    cbGuide->setCurrentIndex(record.EdgeGuide() == IndexRight ? 1 : 0);
    cbGuideChange();
}

void TfrmDlgOptions::cbChequeLayoutChange()
{
    (cbChequeLayout->currentIndex() == IndexPortrait ? imgPortrait : imgLandscape)->raise();
}

void TfrmDlgOptions::cbGuideChange()
{
    const bool advanced = cbSize->currentIndex() == IndexAdvanced;
    lblGuide->setEnabled(advanced);
    cbGuide->setEnabled(advanced);
    const bool right = cbGuide->currentIndex() == IndexRight;
    imgA4Middle->setVisible(advanced && !right);
    imgA4Right->setVisible(advanced && right);
}

bool TfrmDlgOptions::eventFilter(QObject *watched, QEvent *event)
{
    // Entering a number box selects its whole text, so typing replaces the number. Deferred,
    // since a mouse click places the cursor after the focus arrives.
    if (event->type() == QEvent::FocusIn)
        if (auto *edit = qobject_cast<QSpinBox *>(watched))
            QTimer::singleShot(0, edit, &QSpinBox::selectAll);
    return TfrmVTBaseDlg::eventFilter(watched, event);
}

void TfrmDlgOptions::btnOKClick()
{
    // Every value is stored, changed or not, in one transaction: when one cannot be, none is, and
    // the dialog stays open with what the user chose.
    const int x = cxceXOffset->value();
    const int y = cxceYOffset->value();
    try {
        FStore.SetValues({
            {OptionKey::ChequeLayout, std::max(0, cbChequeLayout->currentIndex())},
            {OptionKey::PrinterOffsetX, cbXOffset->currentIndex() > IndexShiftRightOrDown ? -x : x},
            {OptionKey::PrinterOffsetY, cbYOffset->currentIndex() > IndexShiftRightOrDown ? -y : y},
            {OptionKey::PayeePrefix, edPayeePrefix->text()},
            {OptionKey::PayeeSuffix, edPayeeSuffix->text()},
            {OptionKey::LongPayeeOption, std::max(0, cbLongPayeeOption->currentIndex())},
            {OptionKey::AmountPrefix, edAmountPrefix->text()},
            {OptionKey::AmountSuffix, edAmountSuffix->text()},
            {OptionKey::AmountWordingPrefix, edAmountWordingPrefix->text()},
            {OptionKey::AmountWordingSuffix, edAmountWordingSuffix->text()},
            {OptionKey::Capitalized, chkCapitalized->isChecked()},
            {OptionKey::NoTrailingZeros, chkNoTrailingZeros->isChecked()},
            {OptionKey::AndStyle, std::max(0, cbAndStyle->currentIndex())},
            {OptionKey::PrinterWidthExt, cxceWidthExt->value()},
            {OptionKey::ShiftACPayee, chkShiftACPayee->isChecked()},
            {OptionKey::FontName, cxfncbFont->currentText()},
            {OptionKey::DisableAutoUpdateCheck, chkDisableAutoUpdateCheck->isChecked()},
            {OptionKey::PayeeRTL, chkPayeeRTL->isChecked()},
        });
    } catch (const Error &e) {
        VTMessages::Error(this, e.Message() + tr("\n\nNo option was changed."));
        return;
    }
    FStore.SetPrintableLocation(static_cast<uint8_t>(std::max(0, cbSize->currentIndex())));
    FStore.SetEdgeGuide(static_cast<uint8_t>(std::max(0, cbGuide->currentIndex())));
    accept();
}
