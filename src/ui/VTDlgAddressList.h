#pragma once

#include "ui/VTDlgListBase.h"

class TdmAddress;

// Picks an envelope address; new ones are added through the address editor.
class TfrmDlgAddressList : public TfrmDlgListBase
{
    Q_OBJECT

public:
    explicit TfrmDlgAddressList(TdmAddress &addresses, QWidget *parent = nullptr);

    // Runs the dialog; the chosen name, or empty when it was closed without a choice.
    QString Execute() { return ExecuteList(true); }

protected:
    void AddItem() override;
    QString GetKeyFieldName() override { return QStringLiteral("CCA_NAME"); }

private:
    TdmAddress &FAddresses;
};
