#pragma once

#include "ui/VTFrmBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TdmAddress;

// Adds a named envelope address.
class TfrmDlgAddress : public TfrmVTBaseDlg
{
    Q_OBJECT

public:
    explicit TfrmDlgAddress(TdmAddress &addresses, QWidget *parent = nullptr);

    // Runs the editor with the name box filled in; the trimmed name on OK, empty otherwise.
    QString Execute(const QString &initialName);

    QLineEdit *edName;
    QLineEdit *edRecipient;
    QLineEdit *edAddr1;
    QLineEdit *edAddr2;
    QLineEdit *edZip;
    QLineEdit *edCity;
    QLineEdit *edCountry;
    QPushButton *btnOK;
    QPushButton *btnCancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *AddField(const QString &label, int maxLength, int row);
    void btnOKClick();

    TdmAddress &FAddresses;
};
