#include "ui/VTDlgOptions.h"

#include "ui_VTDlgOptions.h"

#include "common/Error.h"
#include "data/VTDataOptions.h"
#include "options/VTOptions.h"
#include "ui/MessageBoxes.h"
#include "ui/OptionsPictures.h"

#include <QEvent>
#include <QFontDatabase>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int IndexAdvanced = 1;
constexpr int IndexPortrait = 0;
constexpr int IndexRight = 1;

// Stops typing beyond the limit without cutting a longer text that was stored earlier: the
// allowance is the limit or the length the box already holds, whichever is greater.
class TypingLimit : public QValidator
{
public:
    TypingLimit(int limit, QLineEdit *edit) : QValidator(edit), FLimit(limit), FAllowance(limit)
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

// A control of the form and the stored option it shows and OK stores: a text box, a check box,
// a two-item list (by its item index), the font list (by its text) or a number box. An offset's
// number box holds the size of the shift and the direction list beside it its sign: the second
// item ("Shift Left", "Shift Up") is negative.
struct OptionControl
{
    OptionKey key;
    QWidget *control;
    QComboBox *direction = nullptr;
};

// In the order OK stores them.
QList<OptionControl> OptionControls(const Ui::TfrmDlgOptions &ui)
{
    return {
        {OptionKey::ChequeLayout, ui.cbChequeLayout},
        {OptionKey::PrinterOffsetX, ui.cxceXOffset, ui.cbXOffset},
        {OptionKey::PrinterOffsetY, ui.cxceYOffset, ui.cbYOffset},
        {OptionKey::PayeePrefix, ui.edPayeePrefix},
        {OptionKey::PayeeSuffix, ui.edPayeeSuffix},
        {OptionKey::LongPayeeOption, ui.cbLongPayeeOption},
        {OptionKey::AmountPrefix, ui.edAmountPrefix},
        {OptionKey::AmountSuffix, ui.edAmountSuffix},
        {OptionKey::AmountWordingPrefix, ui.edAmountWordingPrefix},
        {OptionKey::AmountWordingSuffix, ui.edAmountWordingSuffix},
        {OptionKey::Capitalized, ui.chkCapitalized},
        {OptionKey::NoTrailingZeros, ui.chkNoTrailingZeros},
        {OptionKey::AndStyle, ui.cbAndStyle},
        {OptionKey::PrinterWidthExt, ui.cxceWidthExt},
        {OptionKey::ShiftACPayee, ui.chkShiftACPayee},
        {OptionKey::FontName, ui.cxfncbFont},
        {OptionKey::DisableAutoUpdateCheck, ui.chkDisableAutoUpdateCheck},
    };
}

// Lets the control take only what its option allows: a text box stops typing at the option's
// length, a number box keeps to the option's range (the size of an offset to its positive half).
void Limit(const OptionControl &row)
{
    const StoredOption &option = StoredOptionOf(row.key);
    if (auto *edit = qobject_cast<QLineEdit *>(row.control))
        edit->setValidator(new TypingLimit(option.maximum, edit));
    else if (auto *number = qobject_cast<QSpinBox *>(row.control))
        number->setRange(row.direction ? 0 : option.minimum, option.maximum);
}

// Puts the stored value into its control.
void Show(const OptionControl &row, const OptionValue &value)
{
    if (auto *edit = qobject_cast<QLineEdit *>(row.control)) {
        edit->setText(TextOf(value));
    } else if (auto *box = qobject_cast<QCheckBox *>(row.control)) {
        box->setChecked(NumberOf(value) != 0);
    } else if (auto *number = qobject_cast<QSpinBox *>(row.control)) {
        const int n = NumberOf(value);
        if (row.direction)
            row.direction->setCurrentIndex(n < 0 ? 1 : 0);
        number->setValue(row.direction ? std::abs(n) : n);
    } else if (auto *list = qobject_cast<QComboBox *>(row.control)) {
        if (StoredOptionOf(row.key).kind != StoredOption::Text) {
            list->setCurrentIndex(NumberOf(value) != 0 ? 1 : 0);
            return;
        }
        // A stored face that is not installed stays selectable, so OK does not swap it silently.
        constexpr auto exactly = Qt::MatchFixedString | Qt::MatchCaseSensitive;
        if (list->findText(TextOf(value), exactly) < 0)
            list->insertItem(0, TextOf(value));
        list->setCurrentIndex(list->findText(TextOf(value), exactly));
    }
}

// The value the control holds, as its option stores it.
OptionValue Held(const OptionControl &row)
{
    if (auto *edit = qobject_cast<QLineEdit *>(row.control))
        return edit->text();
    if (auto *box = qobject_cast<QCheckBox *>(row.control))
        return int32_t(box->isChecked());
    if (auto *number = qobject_cast<QSpinBox *>(row.control)) {
        const int n = number->value();
        return row.direction && row.direction->currentIndex() > 0 ? -n : n;
    }
    auto *list = static_cast<QComboBox *>(row.control);
    if (StoredOptionOf(row.key).kind == StoredOption::Text)
        return list->currentText();
    return std::max(0, list->currentIndex());
}

} // namespace

TfrmDlgOptions::TfrmDlgOptions(TdmOptions &store, const TVTOptions &record, QWidget *parent)
    : TfrmVTBaseDlg(parent), ui(std::make_unique<Ui::TfrmDlgOptions>()), FStore(store)
{
    ui->setupUi(this);
    FinishForm(ui->buttonBar);
    ui->cxfncbFont->addItems(QFontDatabase::families());
    ui->imgPortrait->setPixmap(OptionsPictures::Feed(true));
    ui->imgLandscape->setPixmap(OptionsPictures::Feed(false));
    ui->imgA4Middle->setPixmap(OptionsPictures::A4(false));
    ui->imgA4Right->setPixmap(OptionsPictures::A4(true));
    for (const OptionControl &row : OptionControls(*ui))
        Limit(row);
    for (QSpinBox *edit : findChildren<QSpinBox *>())
        edit->installEventFilter(this);

    connect(ui->cbChequeLayout, &QComboBox::currentIndexChanged, this, &TfrmDlgOptions::cbChequeLayoutChange);
    connect(ui->cbSize, &QComboBox::currentIndexChanged, this, &TfrmDlgOptions::cbGuideChange);
    connect(ui->cbGuide, &QComboBox::currentIndexChanged, this, &TfrmDlgOptions::cbGuideChange);
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmDlgOptions::btnOKClick);

    FormCreate(record);
}

TfrmDlgOptions::~TfrmDlgOptions() = default;

void TfrmDlgOptions::Execute(TdmOptions &store, const TVTOptions &record, QWidget *parent)
{
    TfrmDlgOptions dialog(store, record, parent);
    dialog.exec();
}

void TfrmDlgOptions::FormCreate(const TVTOptions &record)
{
    for (const OptionControl &row : OptionControls(*ui))
        Show(row, FStore.Value(row.key));
    cbChequeLayoutChange();

    // Right-to-left payees are not offered yet; the box keeps the stored value at "off".
    ui->gbRightToLeft->hide();

    ui->cbSize->setCurrentIndex(record.PrintableLocation() == IndexAdvanced ? 1 : 0);
    ui->cbGuide->setCurrentIndex(record.EdgeGuide() == IndexRight ? 1 : 0);
    cbGuideChange();
}

void TfrmDlgOptions::cbChequeLayoutChange()
{
    (ui->cbChequeLayout->currentIndex() == IndexPortrait ? ui->imgPortrait : ui->imgLandscape)->raise();
}

void TfrmDlgOptions::cbGuideChange()
{
    const bool advanced = ui->cbSize->currentIndex() == IndexAdvanced;
    ui->lblGuide->setEnabled(advanced);
    ui->cbGuide->setEnabled(advanced);
    const bool right = ui->cbGuide->currentIndex() == IndexRight;
    ui->imgA4Middle->setVisible(advanced && !right);
    ui->imgA4Right->setVisible(advanced && right);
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
    QList<std::pair<OptionKey, OptionValue>> values;
    for (const OptionControl &row : OptionControls(*ui))
        values.append({row.key, Held(row)});
    values.append({OptionKey::PayeeRTL, int32_t(ui->chkPayeeRTL->isChecked())});
    try {
        FStore.SetValues(values);
    } catch (const Error &e) {
        MessageBoxes::Error(this, e.Message() + tr("\n\nNo option was changed."));
        return;
    }
    FStore.SetPrintableLocation(static_cast<uint8_t>(std::max(0, ui->cbSize->currentIndex())));
    FStore.SetEdgeGuide(static_cast<uint8_t>(std::max(0, ui->cbGuide->currentIndex())));
    accept();
}
