/*
 * Keeps the cheque register in the data file's VT_CW_TRANSACTION rows and reads the account totals
 * from VT_CW_ACCOUNT. Reads go through Select, which appends a where text to RowColumns and lets a
 * callback bind its parameters. Changes go through Insert or Update. Every operation opens a
 * Transaction scope, so Record can check the account, void the replaced row, pick a leaf and
 * insert within one enclosing unit. All of them use the statement that FMain.ibcqueDB() gives and
 * set its SQL afresh each time, so each select is read to its end and closed before the next
 * helper runs. Deposits and withdrawals are rows whose cheque number is a fixed text instead of a
 * leaf.
 */
#include "data/ChequeRegister.h"

#include "cheque/ExtraOptions.h"
#include "data/Account.h"
#include "data/AccountList.h"
#include "data/Transaction.h"
#include "data/VTDataMain.h"

#include <algorithm>

namespace {

// These texts stand in CCT_CHEQUE_NO for a deposit or a withdrawal. ReadRow and NumberOf map
// between them and RowKind, and ChequeOnLeaf's select leaves them out by the same texts.
const QString Deposit = QStringLiteral("DEPOSIT");
const QString Withdrawal = QStringLiteral("WITHDRAWAL");

// In this order; amounts in ten-thousandths, exact; the Y/N flags as 1 and 0, so that reading a row
// makes no text of them.
const QString RowColumns = QStringLiteral(
    "SELECT CCT_ID, CCT_ACCOUNT, CCT_CHEQUE_NO, CCT_PAYEE, CAST(CCT_AMOUNT * 10000 AS BIGINT), CCT_DATE, "
    "CCT_TRAN_DATE, CCT_CROSSING_OPTION, IIF(CCT_AC_PAYEE_ONLY = 'Y', 1, 0), CCT_LANGUAGE, CCT_WORDING, "
    "CCT_WORDING_DIRECTION, CCT_CLEARING_DATE, IIF(CCT_VOIDED = 'Y', 1, 0), CCT_PRINT_COUNT, "
    "CCT_PPS_EXPORTED, CCT_REMARK FROM VT_CW_TRANSACTION ");

// The row's cheque number as the data file holds it.
const QString &NumberOf(const RegisterRow &row)
{
    // The kind is tested first, so only a cheque row's Leaf is ever written as its number.
    return row.Kind == RowKind::Deposit ? Deposit : row.Kind == RowKind::Withdrawal ? Withdrawal : row.Leaf;
}

// Reads the columns by their position in RowColumns, so a column added there needs every index
// after it shifted. Amounts come back in ten-thousandths: 1234.5 is read as 12345000.
RegisterRow ReadRow(const FbStatement &query)
{
    RegisterRow row;
    row.Id = query.Field(0).toLongLong();
    row.AccountId = query.Field(1).toLongLong();
    const QString number = query.Field(2).toString();
    // Any number other than the two kind texts is a cheque, and its number is the leaf.
    row.Kind = number == Deposit      ? RowKind::Deposit
               : number == Withdrawal ? RowKind::Withdrawal
                                      : RowKind::Cheque;
    if (row.Kind == RowKind::Cheque)
        row.Leaf = number;
    row.Payee = query.Field(3).toString();
    row.Amount = query.Field(4).toLongLong();
    row.Date = query.Field(5).toDate();
    row.Issued = query.Field(6).toDateTime();
    row.Crossing = query.Field(7).toInt();
    row.AcPayeeOnly = query.Field(8).toInt() == 1;
    // Any stored language other than UserInput's value is read as English.
    row.Wording = query.Field(9).toInt() == int(ChequeRequest::WordingMode::UserInput)
                      ? ChequeRequest::WordingMode::UserInput
                      : ChequeRequest::WordingMode::English;
    row.TypedWording = query.Field(10).toString();
    // Direction 0 is left to right and anything else is right to left, the reverse of what Insert
    // writes.
    row.LeftToRight = query.Field(11).toInt() == 0;
    row.Cleared = query.Field(12).toDate();
    row.Voided = query.Field(13).toInt() == 1;
    row.PrintCount = query.Field(14).toInt();
    row.PositivePayExported = query.Field(15).toDateTime();
    row.Remark = query.Field(16).toString();
    return row;
}

// ISO text, year-month-day with dashes: the form in which every date parameter here is bound.
QString DateText(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

void SetDate(FbStatement &query, const QString &name, const QDate &date)
{
    // An invalid QDate, such as a cheque printed without a date, is stored as NULL rather than as
    // text.
    if (date.isValid())
        query.SetParam(name, DateText(date));
    else
        query.SetNull(name);
}

// An amount as the engine reads a decimal text: exact, four decimals.
// The engine refused the row because another row (perhaps of another program, not yet committed)
// holds its number, or another program was changing the same account at that moment: the next
// free leaf may succeed.
bool LeafTaken(const FbError &e)
{
    constexpr intptr_t duplicateInIndex = 335544349;
    constexpr intptr_t triggerException = 335544517;
    // The leaf counts as taken on duplicateInIndex, FbError::UniqueKeyViolation, an update
    // conflict, or triggerException when its message carries the text tested here. Record retries
    // only on these; any other engine error ends it at once.
    return e.Code() == duplicateInIndex || e.Code() == FbError::UniqueKeyViolation || e.IsConflict() ||
           (e.Code() == triggerException && e.Message().contains(QLatin1String("EXC0001")));
}

QString NoFreeLeaf()
{
    return QStringLiteral("The account has no free leaf left: add its next cheque book first.");
}

QString RowGone()
{
    return QStringLiteral("The register row is no longer in the data file: another program may have "
                          "deleted it.");
}

} // namespace

ChequeRegister::ChequeRegister(TdmMain &main) : FMain(main) {}

QVector<RegisterRow> ChequeRegister::Select(const QString &where,
                                            const std::function<void(FbStatement &)> &bind)
{
    Transaction unit(FMain);
    FbStatement &query = FMain.ibcqueDB();
    query.SetSQL(RowColumns + where);
    // bind runs after SetSQL because the parameters it sets are the ones the new text names.
    bind(query);
    query.Open();
    QVector<RegisterRow> rows;
    while (query.Next())
        rows.append(ReadRow(query));
    // Every row is read before Close and Commit, so the vector returned does not depend on the
    // statement.
    query.Close();
    unit.Commit();
    return rows;
}

QVector<RegisterRow> ChequeRegister::Rows(const RegisterFilter &filter, const QDate &today)
{
    // The account and the dates narrow the select; status and payee are judged on the rows read.
    QStringList conditions;
    // Each condition added here has its parameter bound by the matching test in the lambda below.
    // For example, an account and a To date give "WHERE CCT_ACCOUNT = :ACCOUNT AND CCT_DATE <=
    // :TO_DATE".
    if (filter.AccountId)
        conditions.append(QStringLiteral("CCT_ACCOUNT = :ACCOUNT"));
    if (filter.From.isValid())
        conditions.append(QStringLiteral("CCT_DATE >= :FROM_DATE"));
    if (filter.To.isValid())
        conditions.append(QStringLiteral("CCT_DATE <= :TO_DATE"));
    const QString where = conditions.isEmpty()
                              ? QString()
                              : QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "));
    QVector<RegisterRow> rows = Select(where, [&](FbStatement &query) {
        if (filter.AccountId)
            query.SetParam(QStringLiteral("ACCOUNT"), *filter.AccountId);
        if (filter.From.isValid())
            query.SetParam(QStringLiteral("FROM_DATE"), DateText(filter.From));
        if (filter.To.isValid())
            query.SetParam(QStringLiteral("TO_DATE"), DateText(filter.To));
    });
    // Status and payee are judged against today, so the same filter can pass different rows on
    // different days.
    rows.removeIf([&](const RegisterRow &row) { return !filter.Matches(row, today); });
    // Sorted here: the engine would sort whole rows, which takes longer than reading them.
    std::sort(rows.begin(), rows.end(), [](const RegisterRow &a, const RegisterRow &b) {
        if (a.Date != b.Date)
            return !a.Date.isValid() || (b.Date.isValid() && a.Date < b.Date);
        if (a.Kind != b.Kind || a.Leaf != b.Leaf)
            return NumberOf(a) < NumberOf(b);
        return a.Id < b.Id;
    });
    return rows;
}

std::optional<RegisterRow> ChequeRegister::Row(int64_t rowId)
{
    // Only the first row the select gives is kept.
    const QVector<RegisterRow> rows = Select(QStringLiteral("WHERE CCT_ID = :ID"), [&](FbStatement &query) {
        query.SetParam(QStringLiteral("ID"), rowId);
    });
    return rows.isEmpty() ? std::nullopt : std::optional<RegisterRow>(rows.first());
}

std::optional<RegisterRow> ChequeRegister::ChequeOnLeaf(int64_t accountId, const QString &leaf)
{
    // The select does not test CCT_VOIDED, so a voided cheque still occupies its leaf.
    const QVector<RegisterRow> rows = Select(
        QStringLiteral("WHERE CCT_ACCOUNT = :ACCOUNT AND CCT_CHEQUE_NO = :LEAF AND CCT_CHEQUE_NO NOT IN "
                       "('DEPOSIT', 'WITHDRAWAL')"),
        [&](FbStatement &query) {
            query.SetParam(QStringLiteral("ACCOUNT"), accountId);
            query.SetParam(QStringLiteral("LEAF"), leaf);
        });
    return rows.isEmpty() ? std::nullopt : std::optional<RegisterRow>(rows.first());
}

QVector<RegisterRow> ChequeRegister::RowsRemarked(int64_t accountId, const QString &remarkStart)
{
    // COLLATE UTF8: exactly the text, not one that differs in letter case only.
    return Select(QStringLiteral("WHERE CCT_ACCOUNT = :ACCOUNT AND CCT_REMARK COLLATE UTF8 STARTING WITH "
                                 ":REMARK ORDER BY CCT_ID"),
                  [&](FbStatement &query) {
                      query.SetParam(QStringLiteral("ACCOUNT"), accountId);
                      query.SetParam(QStringLiteral("REMARK"), remarkStart);
                  });
}

AccountTotals ChequeRegister::Totals(int64_t accountId)
{
    Transaction unit(FMain);
    FbStatement &query = FMain.ibcqueDB();
    // Cast to ten-thousandths, like the amounts in RowColumns, so the totals are exact integers.
    query.SetSQL(QStringLiteral(
        "SELECT CAST(CCAC_DEPOSIT * 10000 AS BIGINT), CAST(CCAC_WITHDRAWAL * 10000 AS BIGINT), "
        "CAST(CCAC_COMMITTED_AMOUNT * 10000 AS BIGINT), CAST(CCAC_CLEARED_AMOUNT * 10000 AS BIGINT) "
        "FROM VT_CW_ACCOUNT WHERE CCAC_ID = :ACCOUNT"));
    query.SetParam(QStringLiteral("ACCOUNT"), accountId);
    query.Open();
    // This refusal is also what RequireAccount relies on to find a missing account.
    if (!query.Next())
        throw Error(QStringLiteral("The account is no longer in the data file: another program may have "
                                   "deleted it."));
    // The fields are in the order of AccountTotals: deposits, withdrawals, committed, cleared.
    const AccountTotals totals{query.Field(0).toLongLong(), query.Field(1).toLongLong(),
                               query.Field(2).toLongLong(), query.Field(3).toLongLong()};
    query.Close();
    unit.Commit();
    return totals;
}

void ChequeRegister::RequireAccount(int64_t accountId)
{
    // The totals are discarded; the call is made only for its refusal when the account row is
    // gone.
    Totals(accountId);
}

// The checks run in order: form, then book, then use. The first problem found is the answer.
QString ChequeRegister::LeafProblem(int64_t accountId, const QString &leaf)
{
    if (const QString problem = ::LeafProblem(leaf, QStringLiteral("leaf")); !problem.isEmpty())
        return problem;
    const QVector<ChequeBook> books = AccountList(FMain).Books(accountId);
    const bool inBook = std::any_of(books.begin(), books.end(), [&](const ChequeBook &book) {
        // The leaf is compared with the book's bounds as text. This matches numeric order only
        // because ::LeafProblem has already accepted the leaf's form: "000120" lies between
        // "000101" and "000150".
        return leaf >= book.FirstLeaf && leaf <= book.LastLeaf;
    });
    if (!inBook)
        return QStringLiteral("The leaf %1 is in none of the account's cheque books.").arg(leaf);
    if (const std::optional<RegisterRow> used = ChequeOnLeaf(accountId, leaf))
        return QStringLiteral("The leaf %1 is already used by the cheque of %2 to \"%3\".")
            .arg(leaf, used->Issued.date().toString(Qt::ISODate), used->Payee);
    return QString();
}

// Makes the same checks as Record but in a scope of its own, so a leaf free now may be taken
// before Record runs.
QString ChequeRegister::RecordProblem(int64_t accountId, const std::optional<QString> &leaf)
{
    if (leaf)
        return LeafProblem(accountId, *leaf);
    return AccountList(FMain).NextLeaf(accountId) ? QString() : NoFreeLeaf();
}

int64_t ChequeRegister::Insert(const RegisterRow &row)
{
    // The remark length is checked before any transaction is opened, so a long remark never
    // reaches the data file.
    if (row.Remark.size() > MaxRemarkLength)
        throw Error(QStringLiteral("The remark cannot be more than %1 characters.").arg(MaxRemarkLength));
    Transaction unit(FMain);
    FbStatement &query = FMain.ibcqueDB();
    // The issue date, the void and clearing marks and the export time are not inserted; Record and
    // AddMoney read them back through Existing as the data file filled them.
    query.SetSQL(QStringLiteral(
        "INSERT INTO VT_CW_TRANSACTION (CCT_ACCOUNT, CCT_CHEQUE_NO, CCT_PAYEE, CCT_AMOUNT, CCT_DATE, "
        "CCT_CROSSING_OPTION, CCT_AC_PAYEE_ONLY, CCT_LANGUAGE, CCT_WORDING, CCT_WORDING_DIRECTION, "
        "CCT_PRINT_COUNT, CCT_REMARK) VALUES (:ACCOUNT, :NO, :PAYEE, :AMOUNT, :CHEQUE_DATE, :CROSSING, "
        ":AC_PAYEE, :LANGUAGE, :WORDING, :DIRECTION, :PRINT_COUNT, :REMARK) RETURNING CCT_ID"));
    query.SetParam(QStringLiteral("ACCOUNT"), row.AccountId);
    query.SetParam(QStringLiteral("NO"), NumberOf(row));
    query.SetParam(QStringLiteral("PAYEE"), row.Payee);
    // The amount is bound as decimal text so the engine receives it exactly.
    query.SetParam(QStringLiteral("AMOUNT"), MoneyDecimalText(row.Amount));
    SetDate(query, QStringLiteral("CHEQUE_DATE"), row.Date);
    query.SetParam(QStringLiteral("CROSSING"), int32_t(row.Crossing));
    query.SetParam(QStringLiteral("AC_PAYEE"), row.AcPayeeOnly ? QStringLiteral("Y") : QStringLiteral("N"));
    query.SetParam(QStringLiteral("LANGUAGE"), int32_t(row.Wording));
    if (row.TypedWording.isEmpty())
        query.SetNull(QStringLiteral("WORDING"));
    else
        query.SetParam(QStringLiteral("WORDING"), row.TypedWording);
    // 0 means left to right and 1 means right to left; ReadRow reads any value other than 0 as
    // right to left.
    query.SetParam(QStringLiteral("DIRECTION"), int32_t(row.LeftToRight ? 0 : 1));
    query.SetParam(QStringLiteral("PRINT_COUNT"), int32_t(row.PrintCount));
    if (row.Remark.isEmpty())
        query.SetNull(QStringLiteral("REMARK"));
    else
        query.SetParam(QStringLiteral("REMARK"), row.Remark);
    query.Execute();
    // The RETURNING column is read as field 0 of the executed statement.
    const int64_t id = query.Field(0).toLongLong();
    query.Close();
    unit.Commit();
    return id;
}

RegisterRow ChequeRegister::Record(int64_t accountId, const std::optional<QString> &leaf,
                                   const ChequeRequest &request, const QString &remark,
                                   std::optional<int64_t> replaces)
{
    RegisterRow row;
    row.AccountId = accountId;
    row.Payee = request.Payee;
    row.Amount = request.Amount;
    // When the request's date is switched off, the row has no cheque date, and SetDate stores
    // NULL.
    row.Date = request.DateOn ? request.Date : QDate();
    row.Crossing = request.Crossing;
    row.AcPayeeOnly = AcPayeeCrossing(request.Crossing);
    row.Wording = request.Wording;
    row.TypedWording =
        request.Wording == ChequeRequest::WordingMode::UserInput ? request.TypedWording : QString();
    row.LeftToRight = request.LeftToRight;
    row.PrintCount = 1;
    row.Remark = remark;

    // This scope encloses the void and the insert, so the unit's Commit makes both of them take
    // effect together.
    Transaction unit(FMain);
    RequireAccount(accountId);
    if (replaces) {
        // Existing refuses a replaced row that is gone; Void then refuses a replaced row that has
        // been cleared.
        if (Existing(*replaces).AccountId != accountId)
            throw Error(QStringLiteral("A cheque can only replace a row of its own account."));
        Void(*replaces);
    }
    // Each round chooses the leaf again. If leaf 000105 is taken before the insert, the next
    // round's NextLeaf may give 000106. On the MaxLeafAttempts-th failure, the engine's error is
    // rethrown.
    for (int attempt = 1;; ++attempt) {
        if (leaf) {
            if (const QString problem = LeafProblem(accountId, *leaf); !problem.isEmpty())
                throw Error(problem);
            row.Leaf = *leaf;
        } else {
            const std::optional<QString> next = AccountList(FMain).NextLeaf(accountId);
            if (!next)
                throw Error(NoFreeLeaf());
            row.Leaf = *next;
        }
        try {
            row.Id = Insert(row);
            break;
        } catch (const FbError &e) {
            if (!LeafTaken(e) || attempt == MaxLeafAttempts)
                throw;
            // A given leaf taken meanwhile is refused by LeafProblem on the next round.
        }
    }
    // The row is read back so that the returned value includes the columns the data file filled
    // in.
    const RegisterRow stored = Existing(row.Id);
    unit.Commit();
    return stored;
}

RegisterRow ChequeRegister::Existing(int64_t rowId)
{
    const std::optional<RegisterRow> row = Row(rowId);
    if (!row)
        throw Error(RowGone());
    return *row;
}

void ChequeRegister::Update(int64_t rowId, const QString &assignments,
                            const std::function<void(FbStatement &)> &bind)
{
    Transaction unit(FMain);
    FbStatement &query = FMain.ibcqueDB();
    // The assignments are put into the SQL text as given. Only values that bind sets are passed as
    // parameters.
    query.SetSQL(QStringLiteral("UPDATE VT_CW_TRANSACTION SET %1 WHERE CCT_ID = :ID").arg(assignments));
    query.SetParam(QStringLiteral("ID"), rowId);
    bind(query);
    // Execute gives the number of rows changed; 0 means the ID matched no row.
    if (query.Execute() == 0)
        throw Error(RowGone());
    unit.Commit();
}

void ChequeRegister::Void(int64_t rowId)
{
    Transaction unit(FMain);
    const RegisterRow row = Existing(rowId);
    // A void is refused only for a cleared row.
    if (row.Cleared.isValid())
        throw Error(
            QStringLiteral("The cheque on leaf %1 has been cleared: undo the clearing before voiding it.")
                .arg(row.Leaf));
    Update(rowId, QStringLiteral("CCT_VOIDED = 'Y'"), [](FbStatement &) {});
    unit.Commit();
}

void ChequeRegister::Clear(int64_t rowId, const QDate &date)
{
    // The date is checked before any transaction is opened. A row that is already cleared simply
    // takes the new date.
    if (!date.isValid())
        throw Error(QStringLiteral("The clearing date is missing."));
    Transaction unit(FMain);
    const RegisterRow row = Existing(rowId);
    if (row.Voided)
        throw Error(
            QStringLiteral("The cheque on leaf %1 is void: a void cheque is never cleared.").arg(row.Leaf));
    Update(rowId, QStringLiteral("CCT_CLEARING_DATE = :CLEARED"),
           [&](FbStatement &query) { query.SetParam(QStringLiteral("CLEARED"), DateText(date)); });
    unit.Commit();
}

void ChequeRegister::UndoClear(int64_t rowId)
{
    // No status is checked: the clearing date is removed from any row that still exists.
    Update(rowId, QStringLiteral("CCT_CLEARING_DATE = NULL"), [](FbStatement &) {});
}

RegisterRow ChequeRegister::AddMoney(RowKind kind, int64_t accountId, const QDate &date, Money amount,
                                     const QString &remark)
{
    // Amounts are in ten-thousandths, so the smallest amount accepted is 1, that is 0.0001.
    if (amount <= 0)
        throw Error(QStringLiteral("The amount must be above 0."));
    if (!date.isValid())
        throw Error(QStringLiteral("The date is missing."));
    RegisterRow row;
    row.Kind = kind;
    row.AccountId = accountId;
    row.Amount = amount;
    row.Date = date;
    row.Remark = remark;
    Transaction unit(FMain);
    RequireAccount(accountId);
    // Insert stores the kind's text as the number because row.Kind is set, and Existing reads back
    // the stored row.
    const RegisterRow stored = Existing(Insert(row));
    unit.Commit();
    return stored;
}

RegisterRow ChequeRegister::AddDeposit(int64_t accountId, const QDate &date, Money amount,
                                       const QString &remark)
{
    return AddMoney(RowKind::Deposit, accountId, date, amount, remark);
}

RegisterRow ChequeRegister::AddWithdrawal(int64_t accountId, const QDate &date, Money amount,
                                          const QString &remark)
{
    return AddMoney(RowKind::Withdrawal, accountId, date, amount, remark);
}
