/*
 * Works out a register row's status on a given day, turns statuses into names and back, checks a
 * cheque date, adds up rows by kind and tests rows against a list filter. StatusOf and
 * ChequeDateProblem share one three-month test, and RegisterFilter::Matches calls StatusOf, so
 * whether a row passes a status filter depends on the day passed in.
 */
#include "data/RegisterRow.h"

namespace {

// A cheque is valid for three months from its date.
bool OutOfDate(const QDate &date, const QDate &today)
{
    // An invalid date is never out of date. A date exactly three months back is not less than the
    // limit, so that cheque still passes.
    return date.isValid() && date < today.addMonths(-3);
}

// StatusName and StatusNamed both read this one table, so both directions use the same spellings.
constexpr std::pair<ChequeStatus, const char *> StatusNames[] = {
    {ChequeStatus::Issued, "issued"}, {ChequeStatus::Cleared, "cleared"},      {ChequeStatus::Void, "void"},
    {ChequeStatus::Stale, "stale"},   {ChequeStatus::PostDated, "post-dated"},
};

} // namespace

ChequeStatus StatusOf(const RegisterRow &row, const QDate &today)
{
    // The checks run in order of precedence. A voided row is void even when it also has a cleared
    // date. Only an uncleared cheque can turn stale or post-dated, and a cheque without a date
    // ends up issued.
    if (row.Voided)
        return ChequeStatus::Void;
    if (row.Cleared.isValid())
        return ChequeStatus::Cleared;
    if (row.Kind != RowKind::Cheque)
        return ChequeStatus::Issued;
    if (OutOfDate(row.Date, today))
        return ChequeStatus::Stale;
    if (row.Date.isValid() && row.Date > today)
        return ChequeStatus::PostDated;
    return ChequeStatus::Issued;
}

QString StatusName(ChequeStatus status)
{
    for (const auto &[value, name] : StatusNames)
        if (value == status)
            return QLatin1String(name);
    return QString();
}

std::optional<ChequeStatus> StatusNamed(const QString &name)
{
    // Matching ignores letter case, so "Post-Dated" gives PostDated. An unknown name gives no
    // value.
    for (const auto &[value, known] : StatusNames)
        if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

QString ChequeDateProblem(const QDate &date, const QDate &today)
{
    if (!OutOfDate(date, today))
        return QString();
    return QStringLiteral("The cheque date %1 is more than three months before today: the cheque could "
                          "not be paid.")
        .arg(date.toString(Qt::ISODate));
}

void RegisterSums::Add(const RegisterRow &row)
{
    // Rows is counted before the void test, so a void row counts but adds nothing. A row of any
    // kind other than deposit or withdrawal adds to Cheques.
    ++Rows;
    if (row.Voided)
        return;
    Money &sum = row.Kind == RowKind::Deposit      ? Deposits
                 : row.Kind == RowKind::Withdrawal ? Withdrawals
                                                   : Cheques;
    sum += row.Amount;
}

bool RegisterFilter::Matches(const RegisterRow &row, const QDate &today) const
{
    if (AccountId && row.AccountId != *AccountId)
        return false;
    // Once From or To is set, a row without a date fails, because it cannot be placed in the
    // range.
    if (From.isValid() && !(row.Date.isValid() && row.Date >= From))
        return false;
    if (To.isValid() && !(row.Date.isValid() && row.Date <= To))
        return false;
    if (Status && StatusOf(row, today) != *Status)
        return false;
    return PayeeText.isEmpty() || row.Payee.contains(PayeeText, Qt::CaseInsensitive);
}
