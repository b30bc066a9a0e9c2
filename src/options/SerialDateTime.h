#pragma once

#include <QDate>
#include <QDateTime>
#include <cmath>

// A date-time as days since 30 December 1899, the fraction being the time of day.
using SerialDateTime = double;

inline QDate DateTimeEpoch()
{
    return QDate(1899, 12, 30);
}

inline SerialDateTime DateTimeFromDate(const QDate &date)
{
    return double(DateTimeEpoch().daysTo(date));
}

// The calendar day of a date-time; the time of day is dropped.
inline QDate DateOfDateTime(SerialDateTime value)
{
    return DateTimeEpoch().addDays(qint64(std::trunc(value)));
}

inline SerialDateTime DateTimeFromQDateTime(const QDateTime &value)
{
    return DateTimeFromDate(value.date()) + value.time().msecsSinceStartOfDay() / 86'400'000.0;
}

// The local date and time now.
inline SerialDateTime NowDateTime()
{
    return DateTimeFromQDateTime(QDateTime::currentDateTime());
}
