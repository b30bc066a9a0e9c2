#pragma once

#include "ui/VTFrmBase.h"

class QLineEdit;
class QPushButton;
class QSpinBox;
class TdmEnvelope;

// Adds a named envelope size in whole millimetres.
class TfrmDlgEnvelope : public TfrmVTBaseDlg
{
    Q_OBJECT

public:
    static constexpr int MaxSize = 999;

    explicit TfrmDlgEnvelope(TdmEnvelope &envelopes, QWidget *parent = nullptr);

    // Runs the editor with the name box filled in; the trimmed name on OK, empty otherwise.
    QString Execute(const QString &initialName);

    QLineEdit *edName;
    QSpinBox *cxceWidth;
    QSpinBox *cxceHeight;
    QPushButton *btnOK;
    QPushButton *btnCancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QSpinBox *AddSize(const QString &label, int row);
    void cxceWidthPropertiesChange(QSpinBox *box);
    void btnOKClick();

    TdmEnvelope &FEnvelopes;
};
