/*
 * Prints one chosen address on one chosen envelope size through the report module. At construction
 * both lookup boxes are bound to the opened envelope and address data sets, and the envelope box
 * starts on the list's default name. The Env and Address buttons open the matching picker and copy
 * back any non-empty choice. Print falls back to those pickers while a box is empty, and it prints
 * only once both boxes hold a name.
 */
#include "ui/VTDlgEnvelopePrint.h"

#include "ui_VTDlgEnvelopePrint.h"

#include "cheque/VTDataReport.h"
#include "common/Error.h"
#include "data/VTDataAddress.h"
#include "data/VTDataEnvelope.h"
#include "ui/MessageBoxes.h"
#include "ui/VTDlgAddressList.h"
#include "ui/VTDlgEnvelopeList.h"

TfrmDlgEnvelopePrint::TfrmDlgEnvelopePrint(TdmEnvelope &envelopes, TdmAddress &addresses, TdmReport &report,
                                           QWidget *parent)
    : TfrmVTBaseDlg(parent), ui(std::make_unique<Ui::TfrmDlgEnvelopePrint>()), FEnvelopes(envelopes),
      FAddresses(addresses), FReport(report)
{
    ui->setupUi(this);
    FinishForm(ui->buttonBar);
    SetBodyColor(LightBlue());
    // The lists are read before the boxes attach to them.
    FEnvelopes.Open();
    FAddresses.Open();
    ui->cxlkcbEnv->SetList(FEnvelopes.GetDataSet());
    ui->cxlkcbAddress->SetList(FAddresses.GetDataSet());

    connect(ui->btnPrint, &QPushButton::clicked, this, &TfrmDlgEnvelopePrint::btnPrintClick);
    connect(ui->btnEnv, &QPushButton::clicked, this, &TfrmDlgEnvelopePrint::btnEnvClick);
    connect(ui->btnAddress, &QPushButton::clicked, this, &TfrmDlgEnvelopePrint::btnAddressClick);
    FormCreate();
}

TfrmDlgEnvelopePrint::~TfrmDlgEnvelopePrint() = default;

void TfrmDlgEnvelopePrint::FormCreate()
{
    ui->cxlkcbEnv->SetName(FEnvelopes.GetDefaultName());
}

void TfrmDlgEnvelopePrint::btnEnvClick()
{
    TfrmDlgEnvelopeList dialog(FEnvelopes, this);
    if (const QString name = dialog.Execute(); !name.isEmpty())
        ui->cxlkcbEnv->SetName(name);
}

void TfrmDlgEnvelopePrint::btnAddressClick()
{
    TfrmDlgAddressList dialog(FAddresses, this);
    if (const QString name = dialog.Execute(); !name.isEmpty())
        ui->cxlkcbAddress->SetName(name);
}

void TfrmDlgEnvelopePrint::btnPrintClick()
{
    const QString envelopeName = ui->cxlkcbEnv->Name();
    if (envelopeName.isEmpty()) {
        // A missing envelope opens the picker instead of printing; after choosing one, Print must
        // be pressed again.
        btnEnvClick();
        return;
    }
    const QString addressName = ui->cxlkcbAddress->Name();
    if (addressName.isEmpty()) {
        btnAddressClick();
        return;
    }
    try {
        TVTDataEnvelope envelope;
        FEnvelopes.GetEnvelope(envelopeName, envelope);
        const QString address = FAddresses.GetAddressText(addressName);
        // The width and height come from the stored envelope record, not from the lookup box; the
        // last argument is always false here.
        FReport.PrintEnvelope(envelope.Width, envelope.Height, address, false);
    } catch (const Error &e) {
        // Lookup and print errors end in a message box rather than leaving the click handler.
        MessageBoxes::Error(this, e.Message());
    }
}
