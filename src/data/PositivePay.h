#pragma once

#include "amount/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>
#include <cstdint>

class TdmMain;

// Which cheques of an account go into a Positive Pay report.
struct PositivePaySelection
{
    QDate From; // cheque dates from this day on; null: no lower bound
    QDate To;   // up to this day; null: no upper bound
    // A cheque printed without a date falls outside every range: only a selection without From
    // and To takes it.
    // Every cheque of the range that is not void, whatever its amount and whether it was reported
    // before; otherwise only those at or above the account's threshold not yet reported.
    bool All = false;
};

// One cheque as the bank is told of it.
struct PositivePayCheque
{
    int64_t Id = 0; // its register row (CCT_ID)
    QString Number; // the leaf, leading zeros kept
    QDate Date;     // null when it was printed without a date
    Money Amount = 0;
    QString Payee;
    QDateTime Exported; // when it was first reported; null while it has not been

    bool operator==(const PositivePayCheque &) const = default;
};

// The register's side of the Positive Pay report: which cheques to report, and the mark that they
// were. Each call runs in a Transaction scope of its own, which joins the caller's when one is
// open, so that a caller can select, write its file and stamp as one unit.
class PositivePay
{
public:
    explicit PositivePay(TdmMain &main);

    // The account's cheques (not deposits or withdrawals) that are not void, of the selection, by
    // cheque number.
    QVector<PositivePayCheque> Select(int64_t accountId, const PositivePaySelection &selection);

    // Marks the cheques as reported at that moment; one reported before keeps its first mark. An
    // Error, and nothing marked, when one of them was voided, deleted or reported by another
    // program since it was selected, unless it had been reported already when it was selected.
    void Stamp(const QVector<PositivePayCheque> &cheques, const QDateTime &at);

private:
    TdmMain &FMain;
};
