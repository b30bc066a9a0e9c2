#pragma once

#include "amount/Money.h"
#include "options/VTDateTime.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class TVTOptions;

// One row of the bank catalogue.
struct TBankRow
{
    int32_t ID;
    QString Name;
};

// The request state of one cheque and the bank catalogue of a country; knows no country itself.
class TdmReportBase : public QObject
{
    Q_OBJECT

public:
    explicit TdmReportBase(TVTOptions &options, QObject *parent = nullptr);

    virtual bool HasAlternateLayout(int32_t bankId) const;

    // Appends every bank name in catalogue order, then "More...". Does not clear the list.
    void FillBankList(QStringList &list) const;
    // The identifier of the bank with exactly this name (case counts); 0 when there is none.
    int32_t FindBankID(const QString &name) const;

    void SetChequeDate(TDateTime value);
    void SetPayee(const QString &value);

    // The catalogue in name order.
    const std::vector<TBankRow> &cdsBank() const { return FBanks; }

    // Name order of the catalogue: letters compared without regard to case, then, for names that
    // differ only in case, upper case first. Character order otherwise (blank and punctuation
    // before digits and letters), so the order is the same on every platform and locale.
    static bool BankNameLess(const QString &a, const QString &b);

    // Request state; it keeps its values after a print and the next request overwrites it.
    int16_t DayTens = 0;
    int16_t DayUnits = 0;
    int16_t YearTens = 0;
    int16_t YearUnits = 0;
    int16_t YearThousands = 0;
    int16_t YearHundreds = 0;
    int16_t MonthTens = 0;
    int16_t MonthUnits = 0;
    int16_t Month = 0;
    TDateTime ChequeDate = 0;
    QString Payee;
    Money Amount = 0;
    QString AmountWords;   // as printed; written by the print pipeline
    int32_t ChequeHeight = 0; // millimetres; written by the print pipeline

protected:
    // Adds a catalogue row at its place in name order.
    void AppendBank(int32_t id, const QString &name);

    TVTOptions &FOptions;

private:
    std::vector<TBankRow> FBanks;
};
