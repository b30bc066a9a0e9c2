/*
 * Keeps the list of named envelope addresses. The list shows the names, Add stores a new address
 * and puts its name into the list, and GetAddressText reads one address back as a printable block.
 * Each database step runs in its own Transaction scope on the shared TdmMain connection.
 */
#include "data/VTDataAddress.h"

#include "data/Transaction.h"
#include "data/VTDataMain.h"

// There are two columns: CCA_NAME is the key and Name is used by the filter. The select reads only
// CCA_NAME, which the base Open copies into Name.
TdmAddress::TdmAddress(TdmMain &main, DataMessages &messages)
    : TdmListBase(main, messages, {QStringLiteral("CCA_NAME"), QStringLiteral("Name")}, 0)
{
}

QString TdmAddress::GetSelectSQL() const
{
    return QStringLiteral("SELECT CCA_NAME FROM VT_CW_ADDRESS");
}

void TdmAddress::Add(const TVTDataAddress &address)
{
    try {
        Transaction unit(FMain);
        FbStatement &query = FMain.ibcqueDB();
        query.SetSQL(QStringLiteral(
            "INSERT INTO VT_CW_ADDRESS (CCA_NAME, CCA_RECIPIENT, CCA_ADDR1, CCA_ADDR2, CCA_ZIP, CCA_CITY, "
            "CCA_COUNTRY) "
            "VALUES (:CCA_NAME, :CCA_RECIPIENT, :CCA_ADDR1, :CCA_ADDR2, :CCA_ZIP, :CCA_CITY, :CCA_COUNTRY)"));
        query.SetParam(QStringLiteral("CCA_NAME"), address.Name);
        query.SetParam(QStringLiteral("CCA_RECIPIENT"), address.Recipient);
        query.SetParam(QStringLiteral("CCA_ADDR1"), address.Addr1);
        query.SetParam(QStringLiteral("CCA_ADDR2"), address.Addr2);
        query.SetParam(QStringLiteral("CCA_ZIP"), address.Zip);
        query.SetParam(QStringLiteral("CCA_CITY"), address.City);
        query.SetParam(QStringLiteral("CCA_COUNTRY"), address.Country);
        query.Execute();
        // The name enters the list only after the commit has succeeded, so a failed insert leaves
        // the list as it was.
        unit.Commit();
        InsertRow({address.Name, address.Name});
    } catch (const FbError &e) {
        // A duplicate name only gets a message. Any other database error goes to ReportFailure,
        // which, with no log given, also shows it as a message.
        if (e.Code() == FbError::UniqueKeyViolation)
            FMessages.ShowMessage(QStringLiteral("This Address has already existed."));
        else
            ReportFailure(QStringLiteral("The address \"%1\" could not be added").arg(address.Name), e,
                          QString(), {});
    }
}

QString TdmAddress::GetAddressText(const QString &name)
{
    Transaction unit(FMain);
    FbStatement &query = FMain.ibcqueDB();
    query.SetSQL(
        QStringLiteral("SELECT CCA_NAME, CCA_RECIPIENT, CCA_ADDR1, CCA_ADDR2, CCA_ZIP, CCA_CITY, CCA_COUNTRY "
                       "FROM VT_CW_ADDRESS WHERE CCA_NAME = :CCA_NAME"));
    query.SetParam(QStringLiteral("CCA_NAME"), name);
    query.Open();
    const bool found = query.Next();
    // For an unknown name every field is empty, so the block becomes two CR LF line ends and the
    // three blanks. Recipient "A", first line "B", no second line, postcode "1000", city "X" and
    // no country give "A\r\nB\r\n1000   X".
    auto field = [&](const char *column) {
        return found ? query.Field(QLatin1String(column)).toString() : QString();
    };
    const QString crlf = QStringLiteral("\r\n");
    QString text = field("CCA_RECIPIENT") + crlf + field("CCA_ADDR1") + crlf;
    if (!field("CCA_ADDR2").isEmpty())
        text += field("CCA_ADDR2") + crlf;
    text += field("CCA_ZIP") + QStringLiteral("   ") + field("CCA_CITY");
    if (!field("CCA_COUNTRY").isEmpty())
        text += crlf + field("CCA_COUNTRY");
    query.Close();
    unit.Commit();
    return text;
}
