#pragma once

#include "amount/Money.h"

#include <QString>
#include <cstdint>

class TVTOptions;

// Selects the currency words of the amount in words (sub-unit, unit and closing phrase) and the
// language: 36 is Malay, every other code English.
using WordingCode = uint8_t;

// The complete words line of an amount: prefix, words, closing phrase and suffix, in capitals
// when the options ask for it. Whole units are grouped in crores, lakhs and thousands; the
// third and fourth decimals are dropped, never rounded.
QString AmountInWords(WordingCode code, Money amount, const TVTOptions &options);

// The number words of one wording code. Exposed so that each grouping step can be checked.
class AmountWording
{
public:
    AmountWording(WordingCode code, bool andStyleUK);

    QString WordsBelow100(int64_t n) const;  // 1..99
    QString WordsBelow1000(int64_t n) const; // 1..999
    QString GroupWords(int64_t n) const;     // 1 or more, three-digit groups with scale words
    QString LakhWords(int64_t n) const;      // 0..9,999,999; empty for 0
    QString CroreWords(int64_t n) const;     // 1 or more

private:
    bool FMalay;
    bool FAndStyleUK;
};
