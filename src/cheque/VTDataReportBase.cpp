#include "cheque/VTDataReportBase.h"

#include <QStandardPaths>
#include <algorithm>

TdmReportBase::TdmReportBase(TVTOptions &options, QObject *parent) : QObject(parent), FOptions(options)
{
    PdfExport.DefaultFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool TdmReportBase::HasAlternateLayout(int32_t) const { return false; }

void TdmReportBase::FillBankList(QStringList &list) const
{
    for (const TBankRow &row : FBanks)
        list.append(row.Name);
    list.append(QStringLiteral("More..."));
}

int32_t TdmReportBase::FindBankID(const QString &name) const
{
    const auto found = std::find_if(FBanks.begin(), FBanks.end(),
                                    [&](const TBankRow &row) { return row.Name == name; });
    return found == FBanks.end() ? 0 : found->ID;
}

void TdmReportBase::SetChequeDate(TDateTime value)
{
    ChequeDate = value;
    const QDate date = DateOfDateTime(value);
    const int y = date.year();
    const int m = date.month();
    const int d = date.day();
    DayTens = int16_t(d / 10);
    DayUnits = int16_t(d % 10);
    MonthTens = int16_t(m / 10);
    MonthUnits = int16_t(m % 10);
    Month = int16_t(m);
    YearTens = int16_t((y % 100) / 10);
    YearUnits = int16_t(y % 10);
    YearThousands = int16_t((y / 100) / 10);
    YearHundreds = int16_t((y / 100) % 10);
}

void TdmReportBase::SetPayee(const QString &value) { Payee = value; }

bool TdmReportBase::BankNameLess(const QString &a, const QString &b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    if (folded != 0)
        return folded < 0;
    return a.compare(b, Qt::CaseSensitive) < 0;
}

void TdmReportBase::AppendBank(int32_t id, const QString &name)
{
    TBankRow row{id, name};
    const auto at = std::upper_bound(FBanks.begin(), FBanks.end(), row, [](const TBankRow &x, const TBankRow &y) {
        return BankNameLess(x.Name, y.Name);
    });
    FBanks.insert(at, std::move(row));
}
