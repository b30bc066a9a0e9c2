/*
 * An editor dialog that adds one address to the list it was given. OK checks the required boxes
 * first. If all are filled, it builds a TVTDataAddress from the trimmed texts, adds it to
 * FAddresses and closes accepted. The button bar and the name and recipient boxes go to the base
 * class through FinishEditor.
 */
#include "ui/VTDlgAddress.h"

#include "ui_VTDlgAddress.h"

#include "data/VTDataAddress.h"

TfrmDlgAddress::TfrmDlgAddress(TdmAddress &addresses, QWidget *parent)
    : ListItemEditor(parent), ui(std::make_unique<Ui::TfrmDlgAddress>()), FAddresses(addresses)
{
    ui->setupUi(this);
    FinishEditor(ui->buttonBar, ui->edName, ui->edRecipient);
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmDlgAddress::btnOKClick);
}

TfrmDlgAddress::~TfrmDlgAddress() = default;

void TfrmDlgAddress::btnOKClick()
{
    // The boxes are checked in this order and the first empty one is refused, so only one message
    // shows at a time. A box holding only spaces counts as empty.
    const struct
    {
        QLineEdit *box;
        QString message;
    } required[] = {
        {ui->edName, tr("Please enter an Address name.")},
        {ui->edRecipient, tr("Please enter a Recipient name.")},
        {ui->edAddr1, tr("Please enter first Address line.")},
        {ui->edZip, tr("Please enter a Zip code.")},
        {ui->edCity, tr("Please enter a City name.")},
    };
    for (const auto &field : required)
        if (field.box->text().trimmed().isEmpty())
            return Refuse(field.box, field.message);
    TVTDataAddress address;
    address.SetName(ui->edName->text().trimmed());
    address.SetRecipient(ui->edRecipient->text().trimmed());
    address.SetAddr1(ui->edAddr1->text().trimmed());
    address.SetAddr2(ui->edAddr2->text().trimmed());
    address.SetZip(ui->edZip->text().trimmed());
    address.SetCity(ui->edCity->text().trimmed());
    address.SetCountry(ui->edCountry->text().trimmed());
    FAddresses.Add(address);
    accept();
}
