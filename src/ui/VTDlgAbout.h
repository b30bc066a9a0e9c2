#pragma once

#include "ui/VTFrmBase.h"

class QLabel;
class QPushButton;

// The about box: the maker's rights notice and the product name with its version. The main
// window creates it for one modal run.
class TfrmDlgAbout : public TfrmVTBaseDlg
{
    Q_OBJECT

public:
    explicit TfrmDlgAbout(QWidget *parent = nullptr);

    // "Vantrel ® Cheque Writer" and the application's version.
    static QString ProductText();

    QLabel *lblCopyright;
    QLabel *lblReserved;
    QLabel *lblProduct;
    QPushButton *btnOK;
};
