#pragma once

#include "ui/VTFrmBase.h"

#include <QString>
#include <functional>

class QPushButton;
class TdmAddress;
class TdmEnvelope;
class TdmReport;
class TLookupBox;

// Prints an address of the address list on an envelope of the envelope list. Stays open after a
// print, so that more envelopes can be printed.
class TfrmDlgEnvelopePrint : public TfrmVTBaseDlg
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 372;
    static constexpr int ClientHeight = 123;

    TfrmDlgEnvelopePrint(TdmEnvelope &envelopes, TdmAddress &addresses, TdmReport &report,
                         QWidget *parent = nullptr);

    // The list dialogs the "..." buttons open: the chosen name, empty when none was chosen. The
    // real dialogs unless replaced.
    std::function<QString()> ChooseEnvelope;
    std::function<QString()> ChooseAddress;

    void btnEnvClick();
    void btnAddressClick();
    void btnPrintClick();

    TLookupBox *cxlkcbEnv;
    QPushButton *btnEnv;
    TLookupBox *cxlkcbAddress;
    QPushButton *btnAddress;
    QPushButton *btnPrint;
    QPushButton *btnCancel;

private:
    void FormCreate();
    TLookupBox *AddChoice(const QString &label, TLookupBox *box, int top, QPushButton *&button);

    TdmEnvelope &FEnvelopes;
    TdmAddress &FAddresses;
    TdmReport &FReport;
};
