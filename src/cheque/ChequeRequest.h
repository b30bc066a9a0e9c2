#pragma once

#include "amount/Money.h"

#include <QDate>
#include <QString>
#include <cstdint>

// One cheque to print, as the cheque window, vtcheque print and a batch row describe it. A plain
// value: it can be kept, copied and printed again.
struct ChequeRequest
{
    // Where the amount in words comes from. The values are the bytes that the wording dialog and
    // the print call exchange.
    enum class WordingMode : uint8_t
    {
        English = 0,     // the amount in words from the wording engine
        UserInput = 255, // TypedWording instead
    };

    int32_t BankID = 0;           // a catalogue identifier
    bool AlternateLayout = false; // the bank's alternate layout, where it has one
    QDate Date;                   // handed over even when it is not printed
    bool DateOn = true;           // the date is printed; then Date must be a valid date
    QString Payee;                // printed as given: whoever took it in has trimmed it
    Money Amount = 0;
    int Crossing = 0; // index into CrossingCaptions
    WordingMode Wording = WordingMode::English;
    QString TypedWording;    // one line: see OneLineWording
    bool LeftToRight = true; // reading direction of the amount in words
};

// A typed wording as it prints, on one line: every line break (CR LF, CR, LF, or a Unicode line
// or paragraph separator) becomes one blank; everything else stays as typed. The wording dialog,
// vtcheque print and the batch file all take a wording through this.
QString OneLineWording(const QString &typed);
