#include "batch/BatchAccounts.h"

#include "cheque/VTDataReportBase.h"
#include "data/AccountList.h"
#include "data/ChequeRegister.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace {

// The leaves of the account's books that no register row uses, as the data file counts them.
int FreeLeaves(AccountList &accounts, int64_t accountId)
{
    int free = 0;
    for (const ChequeBook &book : accounts.Books(accountId))
        free += book.LastLeaf.toInt() - book.FirstLeaf.toInt() + 1 - book.UsedLeaves;
    return free;
}

QString BankName(const TdmReportBase &catalogue, int32_t bankId)
{
    for (const BankRow &row : catalogue.cdsBank())
        if (row.ID == bankId)
            return row.Name;
    return QStringLiteral("bank %1").arg(bankId);
}

} // namespace

QHash<int64_t, Account> CheckBatchAccounts(BatchFile &file, AccountList &accounts, ChequeRegister &chequeRegister,
                                           const TdmReportBase &catalogue, const QDate &today)
{
    QHash<QString, std::optional<Account>> byNumber;
    QHash<int64_t, Account> used;
    QHash<int64_t, int> rowsOf;
    QSet<QPair<int64_t, QString>> chosenLeaves;
    std::vector<BatchCheque> passed;
    for (BatchCheque &cheque : file.Cheques) {
        if (cheque.AccountNumber.isEmpty()) {
            passed.push_back(std::move(cheque));
            continue;
        }
        const size_t before = file.Errors.size();
        const auto fail = [&](const char *column, const QString &what) {
            file.Errors.push_back({cheque.Row, QLatin1String(column), what});
        };
        if (!byNumber.contains(cheque.AccountNumber))
            byNumber.insert(cheque.AccountNumber, accounts.Find(cheque.AccountNumber));
        const std::optional<Account> &account = byNumber.value(cheque.AccountNumber);
        if (!account) {
            fail("Account", QStringLiteral("no account is numbered \"%1\"").arg(cheque.AccountNumber));
            continue;
        }
        if (!cheque.Bank.isEmpty() && cheque.BankID != account->BankId)
            fail("Bank", QStringLiteral("account %1 is at %2").arg(account->Number, BankName(catalogue, account->BankId)));
        if (cheque.DateOn)
            if (const QString problem = ChequeDateProblem(cheque.Date, today); !problem.isEmpty())
                fail("Date", problem);
        if (cheque.Leaf) {
            if (chosenLeaves.contains({account->Id, *cheque.Leaf}))
                fail("Leaf", QStringLiteral("another row of the file takes the leaf %1").arg(*cheque.Leaf));
            else if (const QString problem = chequeRegister.LeafProblem(account->Id, *cheque.Leaf);
                     !problem.isEmpty())
                fail("Leaf", problem);
            chosenLeaves.insert({account->Id, *cheque.Leaf});
        }
        if (file.Errors.size() != before)
            continue;
        cheque.AccountId = account->Id;
        cheque.BankID = account->BankId;
        cheque.AlternateLayout = account->AlternateLayout;
        used.insert(account->Id, *account);
        ++rowsOf[account->Id];
        passed.push_back(std::move(cheque));
    }
    for (auto count = rowsOf.cbegin(); count != rowsOf.cend(); ++count) {
        const int free = FreeLeaves(accounts, count.key());
        if (count.value() > free)
            file.Errors.push_back({0,
                                   {},
                                   QStringLiteral("Account %1 has %2 free leaves left in its cheque books; the "
                                                  "file has %3 cheques for it.")
                                       .arg(used.value(count.key()).Number)
                                       .arg(free)
                                       .arg(count.value())});
    }
    file.Cheques = std::move(passed);
    return used;
}

QString BatchRemark(const QString &fileName, int row)
{
    // Room for the row within the remark's 100 characters.
    constexpr int NameRoom = 70;
    return QStringLiteral("Batch %1 row %2").arg(QFileInfo(fileName).fileName().left(NameRoom)).arg(row);
}

std::vector<BatchCheque> NotYetRecorded(const std::vector<BatchCheque> &cheques, ChequeRegister &chequeRegister,
                                        const QString &fileName)
{
    std::vector<BatchCheque> left;
    for (const BatchCheque &cheque : cheques) {
        const QVector<RegisterRow> rows =
            cheque.AccountId == 0 ? QVector<RegisterRow>()
                                  : chequeRegister.RowsRemarked(cheque.AccountId, BatchRemark(fileName, cheque.Row));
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
