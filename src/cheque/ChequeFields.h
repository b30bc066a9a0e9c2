#pragma once

#include "amount/Money.h"
#include "cheque/report/ReportModel.h"
#include "options/SerialDateTime.h"

#include <QString>
#include <cstdint>

// The request state of the cheque being printed: what the caller hands over, split the way the
// layouts print it, and what the print pipeline works out from it. It keeps its values after a
// print and the next request overwrites them.
struct ChequeFields
{
    // Stores the date and splits it into the nine date fields.
    void SetChequeDate(SerialDateTime value);
    // Stores the payee unchanged.
    void SetPayee(const QString &value);

    int16_t DayTens = 0;
    int16_t DayUnits = 0;
    int16_t YearTens = 0;
    int16_t YearUnits = 0;
    int16_t YearThousands = 0;
    int16_t YearHundreds = 0;
    int16_t MonthTens = 0;
    int16_t MonthUnits = 0;
    int16_t Month = 0;
    SerialDateTime ChequeDate = 0;
    QString Payee;
    Money Amount = 0;
    ReportTemplate *Report = nullptr; // the template being printed; not owned
    QString AmountWords;              // as printed; written by the print pipeline
    int32_t ChequeHeight = 0;         // millimetres; written by the print pipeline
};
