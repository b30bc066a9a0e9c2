#pragma once

#include "data/Account.h"

#include <QVector>
#include <optional>

class TdmMain;

// The accounts and their cheque books, read from the data file on every call; each call runs in
// a Transaction scope of its own. A field of the wrong form, an account number that another
// account has, or leaves that overlap another book of the account are refused with an Error
// whose message names them; a failure of the file itself propagates as FbError.
class AccountList
{
public:
    // This edition keeps the accounts of one country.
    static inline const QString Country = QStringLiteral("IN");

    explicit AccountList(TdmMain &main);

    // Every account, by name, then number.
    QVector<Account> List();
    // The account with this number; none when there is none.
    std::optional<Account> Find(const QString &number);
    // Stores a new account as Normalized gives it; its ID.
    int64_t Add(const Account &account);
    // Stores the account's fields under its ID, as Add does; its balances and last cheque stay.
    // Refused as well when the account is no longer in the file.
    void Edit(const Account &account);
    // How many register rows (cheques, deposits, withdrawals) Delete deletes with the account.
    int RegisterRowCount(int64_t accountId);
    // Deletes the account with its cheque books and register rows; false when there was none.
    bool Delete(int64_t accountId);

    // The account's cheque books, by first leaf.
    QVector<ChequeBook> Books(int64_t accountId);
    // Stores a new cheque book; its ID. Refused as well when its account is no longer in the file.
    int64_t AddBook(const ChequeBook &book);
    // Deletes the book; the register rows of its leaves stay. False when there was none.
    bool DeleteBook(int64_t bookId);

    // The leaf to print the account's next cheque on: the lowest leaf of its books that no
    // register row uses. None when every leaf is used or the account has no book.
    std::optional<QString> NextLeaf(int64_t accountId);

private:
    // Runs the insert or update sql of the account as Normalized gives it, with every field as a
    // parameter, and gives back the CCAC_ID it returns: 0 when no row was changed.
    int64_t Store(const Account &account, const QString &sql);
    // Runs a delete of the row whose ID is the parameter :ID; whether there was one.
    bool DeleteRow(const QString &sql, int64_t id);
    // The account's fields, its ID and the country as parameters of the current statement.
    void SetAccountParams(const Account &account);
    // The first book after the leaf after (none: from the start) with fewer used leaves than
    // leaves, as the data file counts them: rows numbered in six ASCII digits.
    std::optional<ChequeBook> BookWithRoom(int64_t accountId, const QString &after);
    // The lowest leaf of the book that no register row uses.
    std::optional<QString> FreeLeaf(const ChequeBook &book);

    TdmMain &FMain;
};
