#pragma once

#include "ui/VTFrmBase.h"

#include <memory>

namespace Ui {
class TfrmDlgAbout;
}

// The about box: the maker's rights notice and the product name with its version. The main
// window creates it for one modal run.
class TfrmDlgAbout : public TfrmVTBaseDlg
{
    Q_OBJECT

public:
    explicit TfrmDlgAbout(QWidget *parent = nullptr);
    ~TfrmDlgAbout() override;

    // "Vantrel ® Cheque Writer" and the application's version.
    static QString ProductText();

private:
    std::unique_ptr<Ui::TfrmDlgAbout> ui;
};
