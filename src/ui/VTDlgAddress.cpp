#include "ui/VTDlgAddress.h"

#include "data/VTDataAddress.h"
#include "ui/VTMessages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmDlgAddress::TfrmDlgAddress(TdmAddress &addresses, QWidget *parent)
    : TfrmVTBaseDlg(456, 280, parent), FAddresses(addresses)
{
    setWindowTitle(QStringLiteral("Address"));
    SetBodyColor(LightBlue());
    edName = AddField(QStringLiteral("Address &Name: *"), 50, 0);
    edRecipient = AddField(QStringLiteral("&Recipient: *"), 100, 1);
    edAddr1 = AddField(QStringLiteral("Address &1: *"), 50, 2);
    edAddr2 = AddField(QStringLiteral("Address &2:"), 50, 3);
    edZip = AddField(QStringLiteral("&Zip: *"), 20, 4);
    edCity = AddField(QStringLiteral("&City: *"), 50, 5);
    edCountry = AddField(QStringLiteral("Countr&y:"), 50, 6);
    edName->setObjectName(QStringLiteral("edName"));
    edRecipient->setObjectName(QStringLiteral("edRecipient"));
    edAddr1->setObjectName(QStringLiteral("edAddr1"));
    edAddr2->setObjectName(QStringLiteral("edAddr2"));
    edZip->setObjectName(QStringLiteral("edZip"));
    edCity->setObjectName(QStringLiteral("edCity"));
    edCountry->setObjectName(QStringLiteral("edCountry"));

    btnOK = new QPushButton(QStringLiteral("&OK"), ButtonBar());
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(277, 9, 75, 25);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), ButtonBar());
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(366, 9, 75, 25);
    btnCancel->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &TfrmDlgAddress::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit *TfrmDlgAddress::AddField(const QString &label, int maxLength, int row)
{
    const int top = 16 + row * 30;
    auto *caption = new QLabel(label, this);
    caption->setGeometry(18, top + 2, 110, 17);
    auto *box = new QLineEdit(this);
    box->setGeometry(130, top, 308, 21);
    box->setMaxLength(maxLength);
    caption->setBuddy(box);
    return box;
}

QString TfrmDlgAddress::Execute(const QString &initialName)
{
    edName->setText(initialName);
    return exec() == QDialog::Accepted ? edName->text().trimmed() : QString();
}

void TfrmDlgAddress::showEvent(QShowEvent *event)
{
    TfrmVTBaseDlg::showEvent(event);
    if (!edName->text().isEmpty())
        edRecipient->setFocus();
    else
        edName->setFocus();
}

void TfrmDlgAddress::btnOKClick()
{
    const struct
    {
        QLineEdit *box;
        const char *message;
    } required[] = {
        {edName, "Please enter an Address name."},     {edRecipient, "Please enter a Recipient name."},
        {edAddr1, "Please enter first Address line."}, {edZip, "Please enter a Zip code."},
        {edCity, "Please enter a City name."},
    };
    for (const auto &field : required)
        if (field.box->text().trimmed().isEmpty()) {
            VTMessages::Info(this, QString::fromLatin1(field.message));
            field.box->selectAll();
            field.box->setFocus();
            return;
        }
    TVTDataAddress address;
    address.SetName(edName->text().trimmed());
    address.SetRecipient(edRecipient->text().trimmed());
    address.SetAddr1(edAddr1->text().trimmed());
    address.SetAddr2(edAddr2->text().trimmed());
    address.SetZip(edZip->text().trimmed());
    address.SetCity(edCity->text().trimmed());
    address.SetCountry(edCountry->text().trimmed());
    FAddresses.Add(address);
    accept();
}
