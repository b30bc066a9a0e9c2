#pragma once

#include "ui/VTDlgListBase.h"

class TdmEnvelope;

// Picks an envelope size; new ones are added through the envelope editor.
class TfrmDlgEnvelopeList : public TfrmDlgListBase
{
    Q_OBJECT

public:
    explicit TfrmDlgEnvelopeList(TdmEnvelope &envelopes, QWidget *parent = nullptr);

    // Runs the dialog; the chosen name, or empty when it was closed without a choice.
    QString Execute();

    QPushButton *btnDefault;

protected:
    void AddItem() override;
    QString GetKeyFieldName() override { return QStringLiteral("CCE_NAME"); }
    QString GetCheckFieldName() override { return QStringLiteral("Default"); }

private:
    void btnDefaultClick();

    TdmEnvelope &FEnvelopes;
};
