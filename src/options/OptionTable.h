#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <variant>

class TVTOptions;

// The options the user sets, by their key in VT_CW_SYSTEM (CCS_ENUM). Stored data files rely on
// these numbers.
enum class OptionKey : int32_t
{
    ChequeLayout = 10002,
    PrinterOffsetX = 10003,
    PrinterOffsetY = 10004,
    PayeePrefix = 10005,
    PayeeSuffix = 10006,
    AmountPrefix = 10007,
    AmountSuffix = 10008,
    AmountWordingPrefix = 10009,
    AmountWordingSuffix = 10010,
    AndStyle = 10011,
    ShiftACPayee = 10012,
    FontName = 10013,
    Capitalized = 10014,
    LongPayeeOption = 10015,
    PrinterWidthExt = 10016,
    DateFormat = 10017,
    NoTrailingZeros = 10018,
    DisableAutoUpdateCheck = 10019,
    PayeeRTL = 10020,
};

// An option's value as its kind holds it: a whole number (integers, item indexes, Booleans as 0 or
// 1) or a text.
using OptionValue = std::variant<int32_t, QString>;

inline int32_t NumberOf(const OptionValue &value)
{
    return std::get<int32_t>(value);
}
inline const QString &TextOf(const OptionValue &value)
{
    return std::get<QString>(value);
}

// One option as the data file keeps it, the options record takes it and vtcheque names it.
struct StoredOption
{
    enum Kind
    {
        Integer, // decimal text, "-" when negative
        Index,   // the item index of a two-item list, stored as written
        Boolean, // "1" or "0"; any other number reads as 1
        Text     // as typed; a null value reads as empty
    };

    OptionKey key;
    const char *name; // as vtcheque shows and sets it
    Kind kind;
    const char *missing; // the stored text assumed when the file has no row, or no number for a number
    const char *seed;    // the stored text a new data file starts with
    // What the Options dialog allows: the smallest and largest number, or for a text the fewest
    // and most characters.
    int minimum;
    int maximum;
    bool settable; // false: read only
    // How the value reaches the options record.
    void (*toRecord)(TVTOptions &record, const OptionValue &value);

    // The value a stored text (or a typed one) stands for.
    OptionValue Read(const QString &stored) const;
    // The text a value is stored as.
    QString Stored(const OptionValue &value) const;
    // Why a typed text cannot be this option's value, as a whole sentence; empty when it can.
    QString ValueProblem(const QString &typed) const;
};

// Every stored option, in key order.
const QList<StoredOption> &OptionTable();

// The table's row of a key.
const StoredOption &StoredOptionOf(OptionKey key);
