#pragma once

#include "ui/VTDlgListBase.h"

#include <memory>

class TdmEnvelope;

namespace Ui {
class TfrmDlgEnvelopeList;
}

// Picks an envelope size; new ones are added through the envelope editor.
class TfrmDlgEnvelopeList : public TfrmDlgListBase
{
    Q_OBJECT

public:
    explicit TfrmDlgEnvelopeList(TdmEnvelope &envelopes, QWidget *parent = nullptr);
    ~TfrmDlgEnvelopeList() override;

    // Runs the dialog; the chosen name, or empty when it was closed without a choice.
    QString Execute() { return ExecuteList(true); }

protected:
    void AddItem() override;
    QString GetKeyFieldName() override { return QStringLiteral("CCE_NAME"); }
    QString GetCheckFieldName() override { return QStringLiteral("Default"); }

private:
    void btnDefaultClick();

    std::unique_ptr<Ui::TfrmDlgEnvelopeList> ui;
    TdmEnvelope &FEnvelopes;
};
