#pragma once

#include "cheque/ChequeRequest.h"
#include "ui/VTFrmBase.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace Ui {
class TfrmDlgWording;
}

// The user's own amount in words, instead of the built-in English words, in either reading
// direction. The main window creates it once and keeps it; Execute sets every control from its
// arguments, so nothing of an earlier run shows through.
class TfrmDlgWording : public TfrmVTBaseDlg
{
    Q_OBJECT

public:
    static constexpr uint8_t ModeEnglish = uint8_t(ChequeRequest::WordingMode::English);
    static constexpr uint8_t ModeUserInput = uint8_t(ChequeRequest::WordingMode::UserInput);
    static const QString EmptyWordingMessage;

    explicit TfrmDlgWording(QWidget *parent = nullptr);
    ~TfrmDlgWording() override;

    // Runs the dialog modally. True on OK, with the user's choice in the three arguments (the
    // wording on one line, each line break a blank); false on Cancel or Esc, with the arguments
    // untouched.
    bool Execute(uint8_t &Mode, bool &LeftToRight, QString &Wording);

private:
    void cbLanguagePropertiesChange();
    void chkLeftToRightClick();
    void btnOKClick();
    bool UserInputSelected() const;

    std::unique_ptr<Ui::TfrmDlgWording> ui;
};
