/*
 * Checks the rows of a batch cheque file against the data file and records the printed cheques in
 * the cheque register. KeepPassing is the shared filter: each check adds errors for a row, and any
 * row that gets an error leaves file.Cheques. CheckBatchAccounts runs the checks in order.
 * FindBatchAccounts fills in each row's AccountId, and NotYetRecorded and CheckBatchLeaves both
 * need it. PrintRecorded wraps a print run so that each cheque uses its account's options and the
 * cheques sent are recorded with a BatchRemark. NotYetRecorded later finds rows from an earlier
 * run by that same remark.
 */
#include "batch/BatchAccounts.h"

#include "cheque/VTDataReportBase.h"
#include "data/AccountList.h"
#include "data/AccountOptions.h"
#include "data/ChequeRegister.h"
#include "data/Transaction.h"
#include "options/VTOptions.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace {

// The leaves of the account's books that no register row uses, as the data file counts them.
int FreeLeaves(AccountList &accounts, int64_t accountId)
{
    // Sums, over every book of the account, the leaves that the book's UsedLeaves does not count:
    // books of 50 and 25 leaves with 10 and 25 used leave 40.
    int free = 0;
    for (const ChequeBook &book : accounts.Books(accountId))
        free += book.LeafCount() - book.UsedLeaves;
    return free;
}

QString BankName(const TdmReportBase &catalogue, int32_t bankId)
{
    const QString name = catalogue.cdsBank().NameOf(bankId);
    // Falls back to the bank's ID when the catalogue has no name for it: bank 7 without a name
    // reads "bank 7".
    return name.isEmpty() ? QStringLiteral("bank %1").arg(bankId) : name;
}

// Keeps the file's cheques that judge passes; judge adds an error for each other row.
template <class Judge> void KeepPassing(BatchFile &file, Judge judge)
{
    std::vector<BatchCheque> passed;
    for (BatchCheque &cheque : file.Cheques) {
        const size_t before = file.Errors.size();
        const auto fail = [&](const char *column, const QString &what) {
            file.Errors.push_back({cheque.Row, QLatin1String(column), what});
        };
        judge(cheque, fail);
        if (file.Errors.size() == before)
            passed.push_back(std::move(cheque));
    }
    file.Cheques = std::move(passed);
}

} // namespace

QHash<int64_t, Account> FindBatchAccounts(BatchFile &file, AccountList &accounts,
                                          const TdmReportBase &catalogue)
{
    // Caches each account number's lookup, misses included as an empty optional, so a number
    // shared by many rows is looked up only once.
    QHash<QString, std::optional<Account>> byNumber;
    QHash<int64_t, Account> found;
    KeepPassing(file, [&](BatchCheque &cheque, const auto &fail) {
        // A row without an account number passes untouched and keeps its AccountId unset.
        if (cheque.AccountNumber.isEmpty())
            return;
        if (!byNumber.contains(cheque.AccountNumber))
            byNumber.insert(cheque.AccountNumber, accounts.Find(cheque.AccountNumber));
        const std::optional<Account> &account = byNumber.value(cheque.AccountNumber);
        if (!account) {
            fail("Account", QStringLiteral("no account is numbered \"%1\"").arg(cheque.AccountNumber));
            return;
        }
        // The bank is compared only when the row names one; without a Bank the account's own bank
        // is used.
        if (!cheque.Bank.isEmpty() && cheque.BankID != account->BankId) {
            fail("Bank", QStringLiteral("account %1 is at %2")
                             .arg(account->Number, BankName(catalogue, account->BankId)));
            return;
        }
        cheque.AccountId = account->Id;
        // Overwrites only the ChequeRequest part of the row with the account's bank and layout;
        // Row, AccountNumber and the other batch fields stay.
        static_cast<ChequeRequest &>(cheque) = ForAccount(cheque, *account);
        found.insert(account->Id, *account);
    });
    return found;
}

void CheckBatchLeaves(BatchFile &file, const QHash<int64_t, Account> &found, AccountList &accounts,
                      ChequeRegister &chequeRegister, const QDate &today)
{
    QHash<int64_t, int> rowsOf;
    QSet<QPair<int64_t, QString>> chosenLeaves;
    KeepPassing(file, [&](BatchCheque &cheque, const auto &fail) {
        // Rows without an account were not given one by FindBatchAccounts and take no leaf from
        // any book, so none of these checks apply to them.
        if (cheque.AccountId == 0)
            return;
        if (cheque.DateOn)
            if (const QString problem = ChequeDateProblem(cheque.Date, today); !problem.isEmpty())
                fail("Date", problem);
        if (cheque.Leaf) {
            // The first row that names a leaf is checked against the register. Each later row that
            // names the same leaf of the same account fails here instead, even when the first row
            // failed too, because the leaf is inserted either way.
            if (chosenLeaves.contains({cheque.AccountId, *cheque.Leaf}))
                fail("Leaf", QStringLiteral("another row of the file takes the leaf %1").arg(*cheque.Leaf));
            else if (const QString problem = chequeRegister.LeafProblem(cheque.AccountId, *cheque.Leaf);
                     !problem.isEmpty())
                fail("Leaf", problem);
            chosenLeaves.insert({cheque.AccountId, *cheque.Leaf});
        }
        // Counted even when this row failed above, so the total for each account includes all of
        // its rows.
        ++rowsOf[cheque.AccountId];
    });
    // Leaf shortages are added after KeepPassing with row 0 and no column. They describe the whole
    // account, and no row is removed for them. Example: 5 rows against 3 free leaves gives "has 3
    // free leaves ... 5 cheques for it".
    for (auto count = rowsOf.cbegin(); count != rowsOf.cend(); ++count) {
        const int free = FreeLeaves(accounts, count.key());
        if (count.value() > free)
            file.Errors.push_back(
                {0,
                 {},
                 QStringLiteral("Account %1 has %2 free leaves left in its cheque books; the "
                                "file has %3 cheques for it.")
                     .arg(found.value(count.key()).Number)
                     .arg(free)
                     .arg(count.value())});
    }
}

namespace {

// What every remark of the file's rows begins with.
QString BatchRemarkStart(const QString &fileName)
{
    // Room for the row within the remark's 100 characters.
    constexpr int NameRoom = 70;
    // Uses the file name without its folder, so the same file run from another folder gets the
    // same remarks. 70 characters of name plus "Batch " and " row " leave 19 characters for the
    // row number.
    return QStringLiteral("Batch %1 row ").arg(QFileInfo(fileName).fileName().left(NameRoom));
}

} // namespace

QString BatchRemark(const QString &fileName, int row)
{
    // Example: "C:/pay/june.csv" with row 12 gives "Batch june.csv row 12".
    return BatchRemarkStart(fileName) + QString::number(row);
}

std::vector<BatchCheque> NotYetRecorded(const std::vector<BatchCheque> &cheques,
                                        ChequeRegister &chequeRegister, const QString &fileName)
{
    // One read of each account's rows of this file, not one per row of the file.
    QHash<int64_t, QMultiHash<QString, RegisterRow>> recordedByAccount;
    for (const BatchCheque &cheque : cheques) {
        // Rows without an account get no entry and so find no recorded rows below: they are always
        // kept.
        if (cheque.AccountId == 0 || recordedByAccount.contains(cheque.AccountId))
            continue;
        QMultiHash<QString, RegisterRow> &byRemark = recordedByAccount[cheque.AccountId];
        for (const RegisterRow &row :
             chequeRegister.RowsRemarked(cheque.AccountId, BatchRemarkStart(fileName)))
            byRemark.insert(row.Remark, row);
    }
    std::vector<BatchCheque> left;
    for (const BatchCheque &cheque : cheques) {
        const QList<RegisterRow> rows =
            recordedByAccount.value(cheque.AccountId).values(BatchRemark(fileName, cheque.Row));
        // An undated cheque matches only a register row whose date is also null.
        const QDate date = cheque.DateOn ? cheque.Date : QDate();
        const bool recorded = std::any_of(rows.begin(), rows.end(), [&](const RegisterRow &row) {
            return row.Kind == RowKind::Cheque && row.Payee == cheque.Payee && row.Amount == cheque.Amount &&
                   row.Date == date;
        });
        if (!recorded)
            left.push_back(cheque);
    }
    return left;
}

// Looks at the rows in file order and returns the Row of the first match.
int RowWithoutAccount(const BatchFile &file)
{
    const auto without = std::find_if(file.Cheques.begin(), file.Cheques.end(),
                                      [](const BatchCheque &c) { return c.AccountNumber.isEmpty(); });
    return without == file.Cheques.end() ? 0 : without->Row;
}

QHash<int64_t, Account> CheckBatchAccounts(BatchFile &file, const QString &fileName, TdmMain &main,
                                           const TdmReportBase &catalogue, bool resume, const QDate &today)
{
    AccountList accountList(main);
    ChequeRegister chequeRegister(main);
    const QHash<int64_t, Account> accounts = FindBatchAccounts(file, accountList, catalogue);
    // Rows recorded already are not judged again: their leaves are used, by themselves.
    if (resume)
        file.Cheques = NotYetRecorded(file.Cheques, chequeRegister, fileName);
    CheckBatchLeaves(file, accounts, accountList, chequeRegister, today);
    return accounts;
}

BatchOutcome PrintRecorded(TdmMain &main, TVTOptions &options, const QHash<int64_t, Account> &accounts,
                           const QString &fileName, BatchControl control,
                           const std::function<BatchOutcome(const BatchControl &control)> &print)
{
    // The keeper holds the options as they were on entry, and the options return to that state
    // once it is destroyed after the print.
    const OptionsKeeper keeper(options);
    ChequeRegister chequeRegister(main);
    control.Preparing = [&](const BatchCheque &cheque) {
        // A cheque without an account gets the stored options back, so it never prints with the
        // previous cheque's account options.
        options = cheque.AccountId ? AccountOptions(keeper.Stored(), accounts.value(cheque.AccountId))
                                   : keeper.Stored();
    };
    int recorded = 0;
    // Captures locals by reference, which is valid because print is called and returns within this
    // function.
    control.Sent = [&](std::span<const BatchCheque> sent) {
        // All of them or none: a PDF's cheques are in one file.
        Transaction unit(main);
        int count = 0;
        for (const BatchCheque &cheque : sent)
            if (cheque.AccountId) {
                chequeRegister.Record(cheque.AccountId, cheque.Leaf, cheque,
                                      BatchRemark(fileName, cheque.Row));
                ++count;
            }
        unit.Commit();
        // The count is added only after Commit returns, so a Record that throws leaves the total
        // unchanged.
        recorded += count;
    };
    BatchOutcome outcome = print(control);
    // Replaces whatever Recorded print returned with the count of cheques actually committed.
    outcome.Recorded = recorded;
    return outcome;
}

QString RecordedText(int recorded)
{
    // Example: 1 gives "Recorded 1 cheque in the register."; 0 and 2 take "cheques".
    return QStringLiteral("Recorded %1 %2 in the register.")
        .arg(recorded)
        .arg(recorded == 1 ? QStringLiteral("cheque") : QStringLiteral("cheques"));
}
