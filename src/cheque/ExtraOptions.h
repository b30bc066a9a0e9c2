#pragma once

#include <QString>
#include <cstdint>

// What travels with one cheque print besides the request state; passed by value.
struct TExtraOptions
{
    uint8_t WordingMode = 0;     // 0: words from the wording engine; otherwise Wording is printed
    QString Wording;             // the user's own wording, one line
    bool LeftToRight = true;     // direction of the amount in words
    uint8_t CrossingOption = 0;  // 0..4; always taken from the print call's own argument
    int32_t AlternateLayout = 0; // non-zero: the bank's alternate layout where it has one
};

// Crossing choices by index, as the main window lists them.
inline constexpr const char *CrossingCaptions[] = {
    "Cross A/C Payee + Or Bearer",
    "Cross A/C Payee + Not Negotiable + Or Bearer",
    "Cross A/C Payee",
    "Cross Only",
    "No Crossing",
};

// The crossings whose words make the cheque payable to the payee's account only: the first three.
inline constexpr bool AcPayeeCrossing(int crossing)
{
    return crossing >= 0 && crossing <= 2;
}
