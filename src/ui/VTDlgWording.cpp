#include "ui/VTDlgWording.h"

#include "ui/VTMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

const QString TfrmDlgWording::EmptyWordingMessage = QStringLiteral("Please enter your user input wording.");

namespace {
constexpr int ClientWidth = 453;
constexpr int ClientHeight = 210;
constexpr int IndexEnglish = 0;
constexpr int IndexUserInput = 1;
} // namespace

TfrmDlgWording::TfrmDlgWording(QWidget *parent)
    : TfrmVTBaseDlg(ClientWidth, ClientHeight, parent),
      lblAmountInWord(new QLabel(tr("Amount in Word:"), this)), cbLanguage(new QComboBox(this)),
      mmWording(new QPlainTextEdit(this)), chkLeftToRight(new QCheckBox(tr("Left to Right"), this)),
      btnOK(new QPushButton(tr("&OK"), ButtonBar())), btnCancel(new QPushButton(tr("&Cancel"), ButtonBar()))
{
    setWindowTitle(tr("Wording (Experimental)"));
    SetBodyColor(LightBlue());

    lblAmountInWord->setObjectName(QStringLiteral("lblAmountInWord"));
    lblAmountInWord->setGeometry(12, 14, 100, 21);
    lblAmountInWord->setBuddy(cbLanguage);

    cbLanguage->setObjectName(QStringLiteral("cbLanguage"));
    cbLanguage->addItems({tr("English"), tr("User Input")});
    cbLanguage->setGeometry(116, 12, 160, 24);

    mmWording->setObjectName(QStringLiteral("mmWording"));
    mmWording->setGeometry(12, 44, 429, 88);
    mmWording->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmWording->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmWording->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to the next control rather than typing a tab into the wording.
    mmWording->setTabChangesFocus(true);

    chkLeftToRight->setObjectName(QStringLiteral("chkLeftToRight"));
    chkLeftToRight->setGeometry(12, 140, 200, 22);
    chkLeftToRight->setChecked(true);

    const int buttonTop = (ButtonBarHeight - 25) / 2 + 1;
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(ClientWidth - 2 * (75 + 8), buttonTop, 75, 25);
    btnOK->setDefault(true);
    btnOK->setAutoDefault(true);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(ClientWidth - (75 + 8), buttonTop, 75, 25);
    btnCancel->setAutoDefault(false);

    setTabOrder(cbLanguage, mmWording);
    setTabOrder(mmWording, chkLeftToRight);
    setTabOrder(chkLeftToRight, btnOK);
    setTabOrder(btnOK, btnCancel);

    connect(cbLanguage, &QComboBox::currentIndexChanged, this, &TfrmDlgWording::cbLanguagePropertiesChange);
    // Choosing "User Input" is choosing to type the wording.
    connect(cbLanguage, &QComboBox::activated, this, [this] {
        if (UserInputSelected())
            mmWording->setFocus();
    });
    connect(chkLeftToRight, &QCheckBox::toggled, this, &TfrmDlgWording::chkLeftToRightClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmDlgWording::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    cbLanguagePropertiesChange();
    chkLeftToRightClick();
}

bool TfrmDlgWording::Execute(uint8_t &Mode, bool &LeftToRight, QString &Wording)
{
    if (Mode != ModeEnglish) {
        cbLanguage->setCurrentIndex(IndexUserInput);
        mmWording->setPlainText(Wording);
        chkLeftToRight->setChecked(LeftToRight);
    } else {
        cbLanguage->setCurrentIndex(IndexEnglish);
        mmWording->clear();
        chkLeftToRight->setChecked(true);
    }
    // The signals only fire on a change; a state equal to the last run's must be applied as well.
    cbLanguagePropertiesChange();
    chkLeftToRightClick();
    // Where the user types: the box for the user's own wording, after what it holds; the list
    // otherwise.
    mmWording->moveCursor(QTextCursor::End);
    if (UserInputSelected())
        mmWording->setFocus();
    else
        cbLanguage->setFocus();

    if (exec() != QDialog::Accepted)
        return false;

    Mode = UserInputSelected() ? ModeUserInput : ModeEnglish;
    Wording = OneLineWording(mmWording->toPlainText());
    LeftToRight = chkLeftToRight->isChecked();
    return true;
}

bool TfrmDlgWording::UserInputSelected() const
{
    return cbLanguage->currentIndex() == IndexUserInput;
}

void TfrmDlgWording::cbLanguagePropertiesChange()
{
    const bool userInput = UserInputSelected();
    mmWording->setEnabled(userInput);
    chkLeftToRight->setEnabled(userInput);
}

void TfrmDlgWording::chkLeftToRightClick()
{
    // The box reads in the direction that will be handed back.
    const Qt::LayoutDirection direction = chkLeftToRight->isChecked() ? Qt::LeftToRight : Qt::RightToLeft;
    mmWording->setLayoutDirection(direction);
    QTextOption option = mmWording->document()->defaultTextOption();
    option.setTextDirection(direction);
    option.setAlignment((direction == Qt::LeftToRight ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute);
    mmWording->document()->setDefaultTextOption(option);
}

void TfrmDlgWording::btnOKClick()
{
    if (UserInputSelected() && mmWording->toPlainText().trimmed().isEmpty()) {
        VTMessages::Info(this, EmptyWordingMessage);
        mmWording->setFocus();
        return;
    }
    accept();
}
