#pragma once

#include "amount/Money.h"
#include "cheque/ChequeRequest.h"
#include "data/RegisterRow.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class TdmMain;
class FbStatement;

// The amounts the data file keeps for an account (its triggers add every row as it is written).
struct AccountTotals
{
    Money Deposits = 0;
    Money Withdrawals = 0;
    Money Committed = 0; // cheques issued, not yet cleared, not void
    Money Cleared = 0;   // cheques the bank paid

    // What the bank holds: deposits less withdrawals and cleared cheques.
    Money BankBalance() const { return Deposits - Withdrawals - Cleared; }
    // What is left once every issued cheque is paid.
    Money Balance() const { return BankBalance() - Committed; }

    bool operator==(const AccountTotals &) const = default;
};

// The cheque register: the printed cheques of the accounts, their deposits and withdrawals. Each
// operation runs in a Transaction scope of its own (joining one that is open). A row or account
// that is not in the file, a leaf that cannot be used, or a change the row does not allow is
// refused with an Error whose message says so; a failure of the file itself propagates as FbError.
class ChequeRegister
{
public:
    // How often Record takes the next free leaf when other programs keep taking the one it chose.
    static constexpr int MaxLeafAttempts = 50;
    static constexpr int MaxRemarkLength = 100;

    explicit ChequeRegister(TdmMain &main);

    // The rows the filter lets through on the day today, by cheque date (rows without one first),
    // then leaf, then the order they were written in.
    QVector<RegisterRow> Rows(const RegisterFilter &filter, const QDate &today = QDate::currentDate());
    // The row with this ID; none when there is none.
    std::optional<RegisterRow> Row(int64_t rowId);
    // The account's cheque numbered with this leaf; none when there is none.
    std::optional<RegisterRow> ChequeOnLeaf(int64_t accountId, const QString &leaf);
    // The account's rows whose remark begins with exactly this text, in the order they were
    // written.
    QVector<RegisterRow> RowsRemarked(int64_t accountId, const QString &remarkStart);
    AccountTotals Totals(int64_t accountId);

    // Why the leaf cannot carry the account's next cheque: not six digits, in none of the account's
    // cheque books, or already used by a row. Empty when it can.
    QString LeafProblem(int64_t accountId, const QString &leaf);
    // Why Record cannot record the account's next cheque on the leaf (none: the next free leaf)
    // now: the leaf's problem, or no free leaf left. Empty when it can.
    QString RecordProblem(int64_t accountId, const std::optional<QString> &leaf);

    // Records a printed cheque of the account: takes the leaf (without one, the lowest free leaf of
    // the account's books, and the next one whenever another program takes that first) and stores
    // the row in one transaction, printed once. A given leaf that cannot be used is refused, as is
    // a cheque when the account has no free leaf left. A cheque that replaces another row of the
    // account (a reprint) voids that row in the same transaction, so that the old leaf is void
    // exactly when the new one is recorded; replacing a cleared row is refused. The row as stored.
    RegisterRow Record(int64_t accountId, const std::optional<QString> &leaf, const ChequeRequest &request,
                       const QString &remark = QString(), std::optional<int64_t> replaces = std::nullopt);

    // A cheque that is never to be paid; its leaf stays used. Refused for a cleared row.
    void Void(int64_t rowId);
    // The bank paid the row on that day. Refused for a void row.
    void Clear(int64_t rowId, const QDate &date);
    // Takes the clearing date off again.
    void UndoClear(int64_t rowId);
    // Money into and out of the account on that day; the row as stored.
    RegisterRow AddDeposit(int64_t accountId, const QDate &date, Money amount, const QString &remark);
    RegisterRow AddWithdrawal(int64_t accountId, const QDate &date, Money amount, const QString &remark);

private:
    // Inserts the row as given, with the leaf or the kind's number; its ID. A remark too long for
    // the file is refused.
    int64_t Insert(const RegisterRow &row);
    RegisterRow AddMoney(RowKind kind, int64_t accountId, const QDate &date, Money amount,
                         const QString &remark);
    // The rows the select (the register's columns, then the where and order given) gives.
    QVector<RegisterRow> Select(const QString &where, const std::function<void(FbStatement &)> &bind);
    // The row, refused when it is not in the file.
    RegisterRow Existing(int64_t rowId);
    // Runs an update of the row's columns whose ID is :ID.
    void Update(int64_t rowId, const QString &assignments, const std::function<void(FbStatement &)> &bind);
    void RequireAccount(int64_t accountId);

    TdmMain &FMain;
};
