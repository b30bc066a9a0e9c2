#pragma once

#include <array>
#include <cstdint>

// One bank of the India catalogue: its layout and leaf size in whole millimetres, and where the
// bank has one, its alternate layout (an empty name otherwise).
struct BankEntryIN
{
    int32_t ID;
    const char *Name; // UTF-8, shown and compared exactly as written
    const char *Layout;
    int WidthMm;
    int HeightMm;
    const char *AlternateLayout;
    int AlternateWidthMm;
    int AlternateHeightMm;

    bool HasAlternate() const { return *AlternateLayout != '\0'; }
};

inline constexpr int BankCountIN = 114;

// Identifier order, 0 to 113.
extern const std::array<BankEntryIN, BankCountIN> BanksIN;

// A layout that ships with the India templates but that no catalogue bank uses.
inline constexpr const char *UnusedLayoutIN = "frxrptNationsTrustBankIN";
