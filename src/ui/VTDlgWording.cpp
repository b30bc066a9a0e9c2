/*
 * Runs the dialog where the amount in words is either the built-in English or the user's own typed
 * text, read left to right or right to left. The constructor wires the language list, the
 * direction box and OK, then applies both handlers once, so the controls match the form's starting
 * state. Execute loads its three arguments into the controls, applies the handlers again, runs the
 * dialog modally and writes the arguments back only when it is accepted. OK is refused while User
 * Input is chosen and the box holds nothing but blanks.
 */
#include "ui/VTDlgWording.h"

#include "ui_VTDlgWording.h"

#include "ui/MessageBoxes.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

const QString TfrmDlgWording::EmptyWordingMessage = QStringLiteral("Please enter your user input wording.");

namespace {
constexpr int IndexEnglish = 0;
constexpr int IndexUserInput = 1;
} // namespace

TfrmDlgWording::TfrmDlgWording(QWidget *parent)
    : TfrmVTBaseDlg(parent), ui(std::make_unique<Ui::TfrmDlgWording>())
{
    ui->setupUi(this);
    FinishForm(ui->buttonBar);
    SetBodyColor(LightBlue());

    connect(ui->cbLanguage, &QComboBox::currentIndexChanged, this,
            &TfrmDlgWording::cbLanguagePropertiesChange);
    // Choosing "User Input" is choosing to type the wording.
    connect(ui->cbLanguage, &QComboBox::activated, this, [this] {
        if (UserInputSelected())
            ui->mmWording->setFocus();
    });
    connect(ui->chkLeftToRight, &QCheckBox::toggled, this, &TfrmDlgWording::chkLeftToRightClick);
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmDlgWording::btnOKClick);

    cbLanguagePropertiesChange();
    chkLeftToRightClick();
}

TfrmDlgWording::~TfrmDlgWording() = default;

bool TfrmDlgWording::Execute(uint8_t &Mode, bool &LeftToRight, QString &Wording)
{
    // Any mode other than English opens on User Input, with the wording and direction that were
    // handed in.
    if (Mode != ModeEnglish) {
        ui->cbLanguage->setCurrentIndex(IndexUserInput);
        ui->mmWording->setPlainText(Wording);
        ui->chkLeftToRight->setChecked(LeftToRight);
    } else {
        // English starts from an empty box read left to right, so switching to User Input later
        // begins blank.
        ui->cbLanguage->setCurrentIndex(IndexEnglish);
        ui->mmWording->clear();
        ui->chkLeftToRight->setChecked(true);
    }
    // The signals only fire on a change; a state equal to the last run's must be applied as well.
    cbLanguagePropertiesChange();
    chkLeftToRightClick();
    // Where the user types: the box for the user's own wording, after what it holds; the list
    // otherwise.
    ui->mmWording->moveCursor(QTextCursor::End);
    if (UserInputSelected())
        ui->mmWording->setFocus();
    else
        ui->cbLanguage->setFocus();

    if (exec() != QDialog::Accepted)
        return false;

    // Mode comes from the list alone. On English the box is disabled but keeps any text typed
    // before the switch, and that text still comes back in Wording.
    Mode = UserInputSelected() ? ModeUserInput : ModeEnglish;
    Wording = OneLineWording(ui->mmWording->toPlainText());
    LeftToRight = ui->chkLeftToRight->isChecked();
    return true;
}

bool TfrmDlgWording::UserInputSelected() const
{
    return ui->cbLanguage->currentIndex() == IndexUserInput;
}

void TfrmDlgWording::cbLanguagePropertiesChange()
{
    const bool userInput = UserInputSelected();
    // Both controls matter only for the user's own wording, so English leaves them greyed.
    ui->mmWording->setEnabled(userInput);
    ui->chkLeftToRight->setEnabled(userInput);
}

void TfrmDlgWording::chkLeftToRightClick()
{
    // The box reads in the direction that will be handed back.
    const Qt::LayoutDirection direction = ui->chkLeftToRight->isChecked() ? Qt::LeftToRight : Qt::RightToLeft;
    ui->mmWording->setLayoutDirection(direction);
    QTextOption option = ui->mmWording->document()->defaultTextOption();
    option.setTextDirection(direction);
    // AlignAbsolute keeps Right meaning the right edge, so Qt does not mirror it under a
    // right-to-left layout.
    option.setAlignment((direction == Qt::LeftToRight ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute);
    ui->mmWording->document()->setDefaultTextOption(option);
}

void TfrmDlgWording::btnOKClick()
{
    // A wording of spaces or line breaks only counts as empty.
    if (UserInputSelected() && ui->mmWording->toPlainText().trimmed().isEmpty()) {
        MessageBoxes::Info(this, EmptyWordingMessage);
        ui->mmWording->setFocus();
        return;
    }
    accept();
}
