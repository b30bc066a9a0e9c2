#pragma once

#include "ui/VTFrmBase.h"

#include <memory>

class TdmAddress;
class TdmEnvelope;
class TdmReport;

namespace Ui {
class TfrmDlgEnvelopePrint;
}

// Prints an address of the address list on an envelope of the envelope list. Stays open after a
// print, so that more envelopes can be printed.
class TfrmDlgEnvelopePrint : public TfrmVTBaseDlg
{
    Q_OBJECT

public:
    TfrmDlgEnvelopePrint(TdmEnvelope &envelopes, TdmAddress &addresses, TdmReport &report,
                         QWidget *parent = nullptr);
    ~TfrmDlgEnvelopePrint() override;

private:
    void FormCreate();
    void btnEnvClick();
    void btnAddressClick();
    void btnPrintClick();

    std::unique_ptr<Ui::TfrmDlgEnvelopePrint> ui;
    TdmEnvelope &FEnvelopes;
    TdmAddress &FAddresses;
    TdmReport &FReport;
};
