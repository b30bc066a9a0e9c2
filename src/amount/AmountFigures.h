#pragma once

#include "amount/Money.h"

#include <QChar>
#include <QString>

// Display patterns for the amount in figures, in the usual number-format notation: "#" an
// optional digit, "0" a mandatory digit, "." the decimal separator, text in single quotes a
// literal. Indian grouping: the last three digits form one group, every two digits before them
// another (1,23,45,678.00).

// The pattern for an amount with the given number of decimals.
QString IndianGroupingFormat(int decimals, Money amount);

// Two decimals, or none when noTrailingZeros is set and the amount has no fractional part.
QString AmountFigureFormat(bool noTrailingZeros, Money amount);

// Formats an amount with such a pattern: rounded half away from zero to the pattern's decimals,
// each quoted literal placed where the pattern has it (only when digits stand before it), digits
// that the pattern has no room for placed before the first one, a minus sign for negatives.
QString FormatAmount(const QString &pattern, Money amount, QChar decimalSeparator);

// The same with the decimal separator of the system locale.
QString FormatAmount(const QString &pattern, Money amount);

// Two decimals with Indian grouping and a point, as the program's lists show amounts (1,23,456.50).
QString GroupedAmount(Money amount);

// Two decimals with a point and no grouping: what a spreadsheet or a bank's form reads as a number.
QString PlainAmount(Money amount);
