#pragma once

#include "data/VTDataListBase.h"

// A named envelope address as the address editor hands it over.
class TVTDataAddress
{
public:
    QString Name, Recipient, Addr1, Addr2, Zip, City, Country;

    void SetName(const QString &value) { Name = value; }
    void SetRecipient(const QString &value) { Recipient = value; }
    void SetAddr1(const QString &value) { Addr1 = value; }
    void SetAddr2(const QString &value) { Addr2 = value; }
    void SetZip(const QString &value) { Zip = value; }
    void SetCity(const QString &value) { City = value; }
    void SetCountry(const QString &value) { Country = value; }
};

// The address list (VT_CW_ADDRESS).
class TdmAddress : public TdmListBase
{
    Q_OBJECT

public:
    TdmAddress(TdmMain &main, DataMessages &messages);

    QString GetSelectSQL() const override;
    QString TableName() const override { return QStringLiteral("VT_CW_ADDRESS"); }

    void Add(const TVTDataAddress &address);
    // The printable address block: recipient, first line, second line when there is one,
    // postcode and city three blanks apart, country when there is one; lines end in CR LF.
    QString GetAddressText(const QString &name);
};
