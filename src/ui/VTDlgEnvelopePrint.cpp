#include "ui/VTDlgEnvelopePrint.h"

#include "cheque/VTDataReport.h"
#include "data/VTDataAddress.h"
#include "data/VTDataEnvelope.h"
#include "ui/VTDlgAddressList.h"
#include "ui/VTDlgEnvelopeList.h"
#include "ui/VTLookupBox.h"
#include "ui/VTMessages.h"

#include <QLabel>
#include <QPushButton>

TfrmDlgEnvelopePrint::TfrmDlgEnvelopePrint(TdmEnvelope &envelopes, TdmAddress &addresses, TdmReport &report,
                                           QWidget *parent)
    : TfrmVTBaseDlg(ClientWidth, ClientHeight, parent), FEnvelopes(envelopes), FAddresses(addresses),
      FReport(report)
{
    setWindowTitle(QStringLiteral("Print Envelope"));
    SetBodyColor(LightBlue());
    // The lists are read before the boxes attach to them.
    FEnvelopes.Open();
    FAddresses.Open();

    cxlkcbEnv =
        AddChoice(QStringLiteral("&Envelope:"), new TLookupBox(FEnvelopes.GetDataSet(), this), 14, btnEnv);
    cxlkcbEnv->setObjectName(QStringLiteral("cxlkcbEnv"));
    btnEnv->setObjectName(QStringLiteral("btnEnv"));
    cxlkcbAddress =
        AddChoice(QStringLiteral("&Address:"), new TLookupBox(FAddresses.GetDataSet(), this), 46, btnAddress);
    cxlkcbAddress->setObjectName(QStringLiteral("cxlkcbAddress"));
    btnAddress->setObjectName(QStringLiteral("btnAddress"));

    btnPrint = new QPushButton(QStringLiteral("&Print"), ButtonBar());
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setGeometry(ClientWidth - 90, 9, 75, 25);
    btnPrint->setDefault(true);
    // Esc closes the dialog through this button, which lies outside the visible area.
    btnCancel = new QPushButton(QStringLiteral("Cancel"), ButtonBar());
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(ClientWidth + 100, 9, 75, 25);
    btnCancel->setAutoDefault(false);
    btnCancel->setFocusPolicy(Qt::NoFocus);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmDlgEnvelopePrint::btnPrintClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnEnv, &QPushButton::clicked, this, &TfrmDlgEnvelopePrint::btnEnvClick);
    connect(btnAddress, &QPushButton::clicked, this, &TfrmDlgEnvelopePrint::btnAddressClick);
    setTabOrder(cxlkcbEnv, btnEnv);
    setTabOrder(btnEnv, cxlkcbAddress);
    setTabOrder(cxlkcbAddress, btnAddress);
    setTabOrder(btnAddress, btnPrint);

    ChooseEnvelope = [this] {
        TfrmDlgEnvelopeList dialog(FEnvelopes, this);
        return dialog.Execute();
    };
    ChooseAddress = [this] {
        TfrmDlgAddressList dialog(FAddresses, this);
        return dialog.Execute();
    };
    FormCreate();
}

TLookupBox *TfrmDlgEnvelopePrint::AddChoice(const QString &label, TLookupBox *box, int top,
                                            QPushButton *&button)
{
    auto *caption = new QLabel(label, this);
    caption->setGeometry(16, top + 3, 70, 17);
    caption->setBuddy(box);
    box->setGeometry(90, top, 226, 23);
    button = new QPushButton(QStringLiteral("..."), this);
    button->setGeometry(322, top, 32, 23);
    button->setAutoDefault(false);
    return box;
}

void TfrmDlgEnvelopePrint::FormCreate()
{
    cxlkcbEnv->SetName(FEnvelopes.GetDefaultName());
}

void TfrmDlgEnvelopePrint::btnEnvClick()
{
    const QString name = ChooseEnvelope();
    if (!name.isEmpty())
        cxlkcbEnv->SetName(name);
}

void TfrmDlgEnvelopePrint::btnAddressClick()
{
    const QString name = ChooseAddress();
    if (!name.isEmpty())
        cxlkcbAddress->SetName(name);
}

void TfrmDlgEnvelopePrint::btnPrintClick()
{
    const QString envelopeName = cxlkcbEnv->Name();
    if (envelopeName.isEmpty()) {
        btnEnvClick();
        return;
    }
    const QString addressName = cxlkcbAddress->Name();
    if (addressName.isEmpty()) {
        btnAddressClick();
        return;
    }
    try {
        TVTDataEnvelope envelope;
        FEnvelopes.GetEnvelope(envelopeName, envelope);
        const QString address = FAddresses.GetAddressText(addressName);
        FReport.PrintEnvelope(envelope.Width, envelope.Height, address, false);
    } catch (const std::exception &e) {
        VTMessages::Error(this, QString::fromStdString(e.what()));
    }
}
