#pragma once

#include <QString>
#include <cstdint>

// A money value: a count of ten-thousandths (amount x 10000) in a signed 64-bit integer.
using Money = int64_t;

constexpr Money MoneyScale = 10000;

constexpr Money MoneyFromUnits(int64_t units)
{
    return units * MoneyScale;
}

// The largest amount a cheque may carry.
constexpr Money MaxChequeAmount = MoneyFromUnits(2'000'000'000);

// A plain decimal amount as the user types it: digits, an optional point and up to four decimals.
// Commas between digits of the whole part (Indian 1,23,456 or Western 123,456) are ignored.
// Anything else (signs, letters, blanks, a fifth decimal, a value that does not fit) is not an
// amount.

// Why text is not an amount; empty when it is one.
QString MoneyProblem(const QString &text);
// The amount text holds; an Error saying why when it holds none.
Money ParseMoney(const QString &text);

// The amount with four decimals after a point, a minus sign before a negative one: the text a
// decimal column of the data file takes without rounding.
QString MoneyDecimalText(Money amount);
