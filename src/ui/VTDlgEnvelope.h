/*
 * Declares the dialog that adds one envelope from a trimmed name and a width and height held
 * between 0 and MaxSize.
 */
#pragma once

#include "ui/ListItemEditor.h"

#include <memory>

class QSpinBox;
class TdmEnvelope;

namespace Ui {
class TfrmDlgEnvelope;
}

// Adds a named envelope size in whole millimetres.
class TfrmDlgEnvelope : public ListItemEditor
{
    Q_OBJECT

public:
    // Ceiling each size box is pulled back to, so a typed 1000 becomes 999.
    static constexpr int MaxSize = 999;

    explicit TfrmDlgEnvelope(TdmEnvelope &envelopes, QWidget *parent = nullptr);
    ~TfrmDlgEnvelope() override;

private:
    void cxceWidthPropertiesChange(QSpinBox *box);
    void btnOKClick();

    std::unique_ptr<Ui::TfrmDlgEnvelope> ui;
    TdmEnvelope &FEnvelopes;
};
