#pragma once

#include "amount/Money.h"
#include "cheque/ChequeRequest.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

// What a register row stands for. The data file tells them apart by the cheque number: a deposit
// is numbered "DEPOSIT", a withdrawal "WITHDRAWAL", a cheque with its leaf.
enum class RowKind
{
    Cheque,
    Deposit,
    Withdrawal,
};

// Where a cheque stands on a given day. A deposit or withdrawal is issued, cleared or void only.
enum class ChequeStatus
{
    Issued,    // handed out, not yet cleared, dated within the last three months
    Cleared,   // the bank paid it
    Void,      // never to be paid: misprinted, cancelled
    Stale,     // uncleared and dated more than three months ago: the bank would not pay it
    PostDated, // dated after the day
};

// One row of the cheque register (VT_CW_TRANSACTION).
struct RegisterRow
{
    int64_t Id = 0;
    int64_t AccountId = 0;
    RowKind Kind = RowKind::Cheque;
    QString Leaf; // the cheque's number; empty for a deposit or withdrawal
    QString Payee;
    Money Amount = 0;
    QDate Date; // the cheque date; invalid when the cheque carries none
    QDateTime Issued;
    int Crossing = 0;         // index into CrossingCaptions
    bool AcPayeeOnly = false; // the crossing makes it payable to the payee's account only
    ChequeRequest::WordingMode Wording = ChequeRequest::WordingMode::English;
    QString TypedWording;
    bool LeftToRight = true;
    QDate Cleared; // invalid until the bank paid it
    bool Voided = false;
    int PrintCount = 0;
    QDateTime PositivePayExported; // invalid until reported to the bank
    QString Remark;

    bool operator==(const RegisterRow &) const = default;
};

// The row's status on the day today.
ChequeStatus StatusOf(const RegisterRow &row, const QDate &today);

// The statuses by their names as vtcheque and the lists show them: "issued", "cleared", "void",
// "stale", "post-dated".
QString StatusName(ChequeStatus status);
std::optional<ChequeStatus> StatusNamed(const QString &name);

// Why a cheque cannot carry this date on the day today: one dated more than three months before
// could not be paid. Empty when it can; a post-dated cheque can.
QString ChequeDateProblem(const QDate &date, const QDate &today);

// The amounts of register rows added up by kind; void rows count as rows but add no amount.
struct RegisterSums
{
    int Rows = 0;
    Money Cheques = 0;
    Money Deposits = 0;
    Money Withdrawals = 0;

    void Add(const RegisterRow &row);
};

// Which rows a register list shows. Unset parts let every row through.
struct RegisterFilter
{
    std::optional<int64_t> AccountId;
    QDate From; // the cheque date, from and to, both included; invalid: open
    QDate To;
    std::optional<ChequeStatus> Status;
    QString PayeeText; // part of the payee, letter case ignored

    // Whether the row passes on the day today.
    bool Matches(const RegisterRow &row, const QDate &today) const;
};
