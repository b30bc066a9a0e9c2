#pragma once

#include "amount/Money.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

// Cheques of this amount and above are reported to the bank for Positive Pay unless the account
// says otherwise.
inline constexpr Money DefaultPositivePayThreshold = MoneyFromUnits(50'000);

// A bank account whose cheques are printed and recorded (VT_CW_ACCOUNT).
struct Account
{
    static constexpr int MaxNumberLength = 30;
    static constexpr int MaxNameLength = 50;
    static constexpr int32_t NoBank = -1;

    int64_t Id = 0; // 0 until it is stored
    QString Number; // unique within the country
    QString Name;   // as the lists show it
    // A bank of the catalogue, whose identifiers start at 0 (Axis Bank); -1 until one is chosen.
    // Whoever takes the account in checks that the catalogue has it.
    int32_t BankId = NoBank;
    bool AlternateLayout = false; // the bank's alternate layout, where it has one
    // The codes the bank printed on the leaves; empty when not given.
    QString Ifsc;            // 4 letters, the digit 0, 6 letters or digits
    QString Micr;            // 9 digits
    QString ShortNumber;     // 6 digits
    QString TransactionCode; // 2 digits: 10 savings, 11 current, 29 and 31 payable at par
    Money PositivePayThreshold = DefaultPositivePayThreshold;
    // When set, these take the place of the stored options for this account's cheques.
    std::optional<int32_t> PrinterOffsetX;
    std::optional<int32_t> PrinterOffsetY;
    std::optional<int32_t> PrinterWidthExt;
    std::optional<bool> ShiftAcPayee;

    // The account as it is stored: every text without blanks at either end, the IFSC in capitals.
    Account Normalized() const;

    bool operator==(const Account &) const = default;
};

// One cheque book of an account (VT_CW_CHEQUE_BOOK): its leaves run from FirstLeaf to LastLeaf.
struct ChequeBook
{
    int64_t Id = 0; // 0 until it is stored
    int64_t AccountId = 0;
    QString FirstLeaf; // six digits, leading zeros kept
    QString LastLeaf;
    QDate Received;
    int UsedLeaves = 0; // kept by the data file: register rows numbered with one of its leaves

    // How many leaves the book has, first and last counted.
    int LeafCount() const { return LastLeaf.toInt() - FirstLeaf.toInt() + 1; }

    bool operator==(const ChequeBook &) const = default;
};

// Why a text cannot be the field, as a sentence that names the field; empty when it can. The
// codes are checked as Normalized stores them, and an empty code is one not given.
QString AccountNumberProblem(const QString &number);
QString AccountNameProblem(const QString &name);
QString IfscProblem(const QString &ifsc);
QString MicrProblem(const QString &micr);
QString ShortNumberProblem(const QString &shortNumber);
QString TransactionCodeProblem(const QString &code);
// field names the leaf in the sentence: "first leaf", "leaf".
QString LeafProblem(const QString &leaf, const QString &field);

// The first field of the account that cannot be stored, as a sentence that names it; empty when
// every field can.
QString AccountProblem(const Account &account);
// The same for a cheque book, whose account is not looked at.
QString ChequeBookProblem(const ChequeBook &book);
// Why the book cannot stand beside another book of its account: their leaves overlap. Empty when
// they do not.
QString BookOverlapProblem(const ChequeBook &book, const ChequeBook &other);
