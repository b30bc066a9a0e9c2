/*
 * Stores a cheque's request values and breaks its date into the single digits that the layout's
 * date boxes print.
 */
#include "cheque/ChequeFields.h"

void ChequeFields::SetChequeDate(SerialDateTime value)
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
    // For 2025-03-09 the day digits are 0 and 9, the month digits 0 and 3, and the year digits 2,
    // 0, 2 and 5.
    YearTens = int16_t((y % 100) / 10);
    YearUnits = int16_t(y % 10);
    YearThousands = int16_t((y / 100) / 10);
    YearHundreds = int16_t((y / 100) % 10);
}

void ChequeFields::SetPayee(const QString &value)
{
    Payee = value;
}
