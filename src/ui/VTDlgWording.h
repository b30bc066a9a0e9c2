#pragma once

#include "ui/VTFrmBase.h"

#include <QString>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The user's own amount in words, instead of the built-in English words, in either reading
// direction. The main window creates it once and keeps it; Execute sets every control from its
// arguments, so nothing of an earlier run shows through.
class TfrmDlgWording : public TfrmVTBaseDlg
{
    Q_OBJECT

public:
    static constexpr uint8_t ModeEnglish = 0;
    static constexpr uint8_t ModeUserInput = 255;
    static const QString EmptyWordingMessage;

    explicit TfrmDlgWording(QWidget *parent = nullptr);

    // Runs the dialog modally. True on OK, with the user's choice in the three arguments;
    // false on Cancel or Esc, with the arguments untouched.
    bool Execute(uint8_t &Mode, bool &LeftToRight, QString &Wording);

    // The wording as it is handed back: every line break removed, the parts joined directly.
    static QString JoinLines(const QString &text);

    QLabel *lblAmountInWord;
    QComboBox *cbLanguage;
    QPlainTextEdit *mmWording;
    QCheckBox *chkLeftToRight;
    QPushButton *btnOK;
    QPushButton *btnCancel;

private:
    void cbLanguagePropertiesChange();
    void chkLeftToRightClick();
    void btnOKClick();
    bool UserInputSelected() const;
};
