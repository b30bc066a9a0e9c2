/*
 * Reads and writes accounts and cheque books in the data file, and finds the next unused leaf.
 * Every query goes through the one statement that FMain.ibcqueDB() returns, so each method sets
 * its own SQL and closes the select before the next one. Public methods wrap their work in a
 * Transaction and commit it at the end. BookWithRoom and FreeLeaf open no transaction and run
 * inside NextLeaf's. Accounts are limited to Country. Writes normalize and check the account or
 * book before any SQL runs.
 */
#include "data/AccountList.h"

#include "data/Transaction.h"
#include "data/VTDataMain.h"

#include <QSet>

namespace {

// The Positive Pay threshold is read as text under the name PPS and turned into Money by
// ParseMoney in ReadAccount.
const QString AccountColumns = QStringLiteral(
    "SELECT CCAC_ID, CCAC_NO, CCAC_NAME, CCAC_BANK_ID, CCAC_CHEQUE_VERSION, CCAC_IFSC, CCAC_MICR, "
    "CCAC_SHORT_AC_NO, CCAC_TRAN_CODE, CAST(CCAC_PPS_THRESHOLD AS VARCHAR(32)) AS PPS, "
    "CCAC_PRINTER_OFFSET_X, "
    "CCAC_PRINTER_OFFSET_Y, CCAC_PRINTER_WIDTH_EXT, CCAC_SHIFT_AC_PAYEE FROM VT_CW_ACCOUNT ");

const QString BookColumns = QStringLiteral("SELECT CCB_ID, CCB_ACCOUNT, CCB_FIRST_LEAF, CCB_LAST_LEAF, "
                                           "CCB_RECEIVED, CCB_USED_LEAVES FROM VT_CW_CHEQUE_BOOK ");

// CCAC_SHIFT_AC_PAYEE is not null, and rows of older files hold 0: 0 is "as the options say".
enum ShiftStored : int32_t
{
    // ReadAccount and SetAccountParams convert between these values and the account's optional
    // ShiftAcPayee, in opposite directions.
    ShiftAsOptions = 0,
    ShiftOn = 1,
    ShiftOff = 2,
};

// An amount as the engine reads a decimal text: exact, four decimals.
std::optional<int32_t> OptionalInt(const QVariant &value)
{
    // A NULL column reads as unset, so the stored option applies to the account.
    return value.isNull() ? std::nullopt : std::optional<int32_t>(value.toInt());
}

void SetOptional(FbStatement &query, const QString &name, const std::optional<int32_t> &value)
{
    if (value)
        query.SetParam(name, *value);
    else
        query.SetNull(name);
}

Account ReadAccount(const FbStatement &query)
{
    Account account;
    account.Id = query.Field(QStringLiteral("CCAC_ID")).toLongLong();
    account.Number = query.Field(QStringLiteral("CCAC_NO")).toString();
    account.Name = query.Field(QStringLiteral("CCAC_NAME")).toString();
    account.BankId = query.Field(QStringLiteral("CCAC_BANK_ID")).toInt();
    // The value 1 is the alternate layout; any other value is the bank's usual layout.
    account.AlternateLayout = query.Field(QStringLiteral("CCAC_CHEQUE_VERSION")).toInt() == 1;
    account.Ifsc = query.Field(QStringLiteral("CCAC_IFSC")).toString();
    account.Micr = query.Field(QStringLiteral("CCAC_MICR")).toString();
    account.ShortNumber = query.Field(QStringLiteral("CCAC_SHORT_AC_NO")).toString();
    account.TransactionCode = query.Field(QStringLiteral("CCAC_TRAN_CODE")).toString();
    account.PositivePayThreshold = ParseMoney(query.Field(QStringLiteral("PPS")).toString());
    account.PrinterOffsetX = OptionalInt(query.Field(QStringLiteral("CCAC_PRINTER_OFFSET_X")));
    account.PrinterOffsetY = OptionalInt(query.Field(QStringLiteral("CCAC_PRINTER_OFFSET_Y")));
    account.PrinterWidthExt = OptionalInt(query.Field(QStringLiteral("CCAC_PRINTER_WIDTH_EXT")));
    // Any number other than 1 or 2, including the 0 of older files, reads as unset.
    switch (query.Field(QStringLiteral("CCAC_SHIFT_AC_PAYEE")).toInt()) {
    case ShiftOn:
        account.ShiftAcPayee = true;
        break;
    case ShiftOff:
        account.ShiftAcPayee = false;
        break;
    default:
        account.ShiftAcPayee = std::nullopt;
    }
    return account;
}

ChequeBook ReadBook(const FbStatement &query)
{
    ChequeBook book;
    book.Id = query.Field(QStringLiteral("CCB_ID")).toLongLong();
    book.AccountId = query.Field(QStringLiteral("CCB_ACCOUNT")).toLongLong();
    book.FirstLeaf = query.Field(QStringLiteral("CCB_FIRST_LEAF")).toString();
    book.LastLeaf = query.Field(QStringLiteral("CCB_LAST_LEAF")).toString();
    book.Received = query.Field(QStringLiteral("CCB_RECEIVED")).toDate();
    book.UsedLeaves = query.Field(QStringLiteral("CCB_USED_LEAVES")).toInt();
    return book;
}

// The number a select of one count gives.
int CountOf(FbStatement &query)
{
    // Expects the select to give one row. It closes the statement afterwards, so the statement can
    // take new SQL.
    query.Open();
    query.Next();
    const int count = query.Field(0).toInt();
    query.Close();
    return count;
}

// Every row the open select gives, read by read.
template <class Row, class Read> QVector<Row> ReadAll(FbStatement &query, Read read)
{
    // The caller must open the select first. The statement is closed after the last row.
    QVector<Row> rows;
    while (query.Next())
        rows.append(read(query));
    query.Close();
    return rows;
}

QString GoneText(const QString &what)
{
    return QStringLiteral("%1 is no longer in the data file: another program may have deleted it.").arg(what);
}

} // namespace

AccountList::AccountList(TdmMain &main) : FMain(main) {}

QVector<Account> AccountList::List()
{
    Transaction unit(FMain);
    FbStatement &query = FMain.ibcqueDB();
    query.SetSQL(AccountColumns +
                 QStringLiteral("WHERE CCAC_COUNTRY = :COUNTRY ORDER BY CCAC_NAME, CCAC_NO"));
    query.SetParam(QStringLiteral("COUNTRY"), Country);
    query.Open();
    const QVector<Account> accounts = ReadAll<Account>(query, ReadAccount);
    unit.Commit();
    return accounts;
}

std::optional<Account> AccountList::Find(const QString &number)
{
    Transaction unit(FMain);
    FbStatement &query = FMain.ibcqueDB();
    query.SetSQL(AccountColumns + QStringLiteral("WHERE CCAC_NO = :NO AND CCAC_COUNTRY = :COUNTRY"));
    // Trimmed to match what Normalized stores, so " 123 " finds 123.
    query.SetParam(QStringLiteral("NO"), number.trimmed());
    query.SetParam(QStringLiteral("COUNTRY"), Country);
    query.Open();
    const QVector<Account> found = ReadAll<Account>(query, ReadAccount);
    unit.Commit();
    // Only the first row found is returned.
    return found.isEmpty() ? std::nullopt : std::optional<Account>(found.first());
}

void AccountList::SetAccountParams(const Account &account)
{
    FbStatement &query = FMain.ibcqueDB();
    query.SetParam(QStringLiteral("ID"), account.Id);
    query.SetParam(QStringLiteral("COUNTRY"), Country);
    query.SetParam(QStringLiteral("NO"), account.Number);
    query.SetParam(QStringLiteral("NAME"), account.Name);
    query.SetParam(QStringLiteral("BANK"), account.BankId);
    query.SetParam(QStringLiteral("LAYOUT"), int32_t(account.AlternateLayout ? 1 : 0));
    // An empty code is stored as NULL, and reads back as an empty text through toString.
    const auto setCode = [&](const char *name, const QString &code) {
        if (code.isEmpty())
            query.SetNull(QLatin1String(name));
        else
            query.SetParam(QLatin1String(name), code);
    };
    setCode("IFSC", account.Ifsc);
    setCode("MICR", account.Micr);
    setCode("SHORT_NO", account.ShortNumber);
    setCode("TRAN_CODE", account.TransactionCode);
    // The threshold goes in as a decimal text made by MoneyDecimalText.
    query.SetParam(QStringLiteral("PPS"), MoneyDecimalText(account.PositivePayThreshold));
    SetOptional(query, QStringLiteral("OFFSET_X"), account.PrinterOffsetX);
    SetOptional(query, QStringLiteral("OFFSET_Y"), account.PrinterOffsetY);
    SetOptional(query, QStringLiteral("WIDTH_EXT"), account.PrinterWidthExt);
    // Unset becomes 0, true becomes 1 and false becomes 2, the reverse of ReadAccount's switch.
    query.SetParam(QStringLiteral("SHIFT"), int32_t(!account.ShiftAcPayee   ? ShiftAsOptions
                                                    : *account.ShiftAcPayee ? ShiftOn
                                                                            : ShiftOff));
}

int64_t AccountList::Add(const Account &account)
{
    // Returns the id that the file gave the new row.
    return Store(account, QStringLiteral(
                              "INSERT INTO VT_CW_ACCOUNT (CCAC_NO, CCAC_COUNTRY, CCAC_NAME, CCAC_BANK_ID, "
                              "CCAC_CHEQUE_VERSION, CCAC_IFSC, CCAC_MICR, CCAC_SHORT_AC_NO, CCAC_TRAN_CODE, "
                              "CCAC_PPS_THRESHOLD, CCAC_PRINTER_OFFSET_X, CCAC_PRINTER_OFFSET_Y, "
                              "CCAC_PRINTER_WIDTH_EXT, CCAC_SHIFT_AC_PAYEE) "
                              "VALUES (:NO, :COUNTRY, :NAME, :BANK, :LAYOUT, :IFSC, :MICR, :SHORT_NO, "
                              ":TRAN_CODE, :PPS, :OFFSET_X, :OFFSET_Y, :WIDTH_EXT, :SHIFT) "
                              "RETURNING CCAC_ID"));
}

void AccountList::Edit(const Account &account)
{
    const int64_t stored =
        Store(account, QStringLiteral(
                           "UPDATE VT_CW_ACCOUNT SET CCAC_NO = :NO, CCAC_NAME = :NAME, CCAC_BANK_ID = :BANK, "
                           "CCAC_CHEQUE_VERSION = :LAYOUT, CCAC_IFSC = :IFSC, CCAC_MICR = :MICR, "
                           "CCAC_SHORT_AC_NO = :SHORT_NO, CCAC_TRAN_CODE = :TRAN_CODE, "
                           "CCAC_PPS_THRESHOLD = :PPS, CCAC_PRINTER_OFFSET_X = :OFFSET_X, "
                           "CCAC_PRINTER_OFFSET_Y = :OFFSET_Y, CCAC_PRINTER_WIDTH_EXT = :WIDTH_EXT, "
                           "CCAC_SHIFT_AC_PAYEE = :SHIFT WHERE CCAC_ID = :ID RETURNING CCAC_ID"));
    // A 0 id is taken to mean that no row has this CCAC_ID any more.
    if (stored == 0)
        throw Error(GoneText(QStringLiteral("The account %1").arg(account.Number.trimmed())));
}

int64_t AccountList::Store(const Account &account, const QString &sql)
{
    // Invalid accounts throw Error before a transaction starts, so they never reach the file.
    const Account stored = account.Normalized();
    if (const QString problem = AccountProblem(stored); !problem.isEmpty())
        throw Error(problem);
    try {
        Transaction unit(FMain);
        FbStatement &query = FMain.ibcqueDB();
        query.SetSQL(sql);
        SetAccountParams(stored);
        query.Execute();
        const int64_t id = query.Field(QStringLiteral("CCAC_ID")).toLongLong();
        query.Close();
        unit.Commit();
        return id;
    } catch (const FbError &e) {
        // A unique key violation is reported as a sentence naming the account number. Any other
        // FbError is rethrown unchanged.
        if (e.Code() == FbError::UniqueKeyViolation)
            throw Error(QStringLiteral("An account numbered %1 is already listed.").arg(stored.Number));
        throw;
    }
}

int AccountList::RegisterRowCount(int64_t accountId)
{
    Transaction unit(FMain);
    FbStatement &query = FMain.ibcqueDB();
    query.SetSQL(QStringLiteral("SELECT COUNT(*) FROM VT_CW_TRANSACTION WHERE CCT_ACCOUNT = :ACCOUNT"));
    query.SetParam(QStringLiteral("ACCOUNT"), accountId);
    const int count = CountOf(query);
    unit.Commit();
    return count;
}

bool AccountList::Delete(int64_t accountId)
{
    // The books and the register rows go with it: their keys delete in cascade.
    return DeleteRow(QStringLiteral("DELETE FROM VT_CW_ACCOUNT WHERE CCAC_ID = :ID"), accountId);
}

bool AccountList::DeleteRow(const QString &sql, int64_t id)
{
    Transaction unit(FMain);
    FbStatement &query = FMain.ibcqueDB();
    query.SetSQL(sql);
    query.SetParam(QStringLiteral("ID"), id);
    // Execute's count of changed rows: false when no row had the id.
    const bool deleted = query.Execute() > 0;
    unit.Commit();
    return deleted;
}

QVector<ChequeBook> AccountList::Books(int64_t accountId)
{
    Transaction unit(FMain);
    FbStatement &query = FMain.ibcqueDB();
    // Ordered by first leaf; six-digit text order is number order.
    query.SetSQL(BookColumns + QStringLiteral("WHERE CCB_ACCOUNT = :ACCOUNT ORDER BY CCB_FIRST_LEAF"));
    query.SetParam(QStringLiteral("ACCOUNT"), accountId);
    query.Open();
    const QVector<ChequeBook> books = ReadAll<ChequeBook>(query, ReadBook);
    unit.Commit();
    return books;
}

int64_t AccountList::AddBook(const ChequeBook &book)
{
    // Validated before the transaction, so a malformed book never touches the file.
    if (const QString problem = ChequeBookProblem(book); !problem.isEmpty())
        throw Error(problem);
    Transaction unit(FMain);
    FbStatement &query = FMain.ibcqueDB();
    query.SetSQL(QStringLiteral("SELECT COUNT(*) FROM VT_CW_ACCOUNT WHERE CCAC_ID = :ACCOUNT"));
    query.SetParam(QStringLiteral("ACCOUNT"), book.AccountId);
    // The book is checked against an account that is still in the file, not against the one the
    // caller read.
    if (CountOf(query) == 0)
        throw Error(GoneText(QStringLiteral("The account of the cheque book")));

    // The file refuses an overlap too; this says which book is in the way.
    query.SetSQL(BookColumns + QStringLiteral("WHERE CCB_ACCOUNT = :ACCOUNT AND CCB_FIRST_LEAF <= :LAST_LEAF "
                                              "AND CCB_LAST_LEAF >= :FIRST_LEAF ORDER BY CCB_FIRST_LEAF"));
    // A stored book overlaps when it starts at or before the new last leaf and ends at or after
    // the new first leaf. For example, a new book 000151–000200 against a stored 000101–000150:
    // 000150 >= 000151 is false, so the stored book is not found.
    query.SetParam(QStringLiteral("ACCOUNT"), book.AccountId);
    query.SetParam(QStringLiteral("FIRST_LEAF"), book.FirstLeaf);
    query.SetParam(QStringLiteral("LAST_LEAF"), book.LastLeaf);
    query.Open();
    const QVector<ChequeBook> overlapping = ReadAll<ChequeBook>(query, ReadBook);
    if (!overlapping.isEmpty())
        throw Error(BookOverlapProblem(book, overlapping.first()));

    query.SetSQL(QStringLiteral(
        "INSERT INTO VT_CW_CHEQUE_BOOK (CCB_ACCOUNT, CCB_FIRST_LEAF, CCB_LAST_LEAF, "
        "CCB_RECEIVED) VALUES (:ACCOUNT, :FIRST_LEAF, :LAST_LEAF, :RECEIVED) RETURNING CCB_ID"));
    query.SetParam(QStringLiteral("ACCOUNT"), book.AccountId);
    query.SetParam(QStringLiteral("FIRST_LEAF"), book.FirstLeaf);
    query.SetParam(QStringLiteral("LAST_LEAF"), book.LastLeaf);
    // The received date is passed as an ISO text.
    query.SetParam(QStringLiteral("RECEIVED"), book.Received.toString(Qt::ISODate));
    query.Execute();
    const int64_t id = query.Field(QStringLiteral("CCB_ID")).toLongLong();
    query.Close();
    unit.Commit();
    return id;
}

bool AccountList::DeleteBook(int64_t bookId)
{
    return DeleteRow(QStringLiteral("DELETE FROM VT_CW_CHEQUE_BOOK WHERE CCB_ID = :ID"), bookId);
}

std::optional<ChequeBook> AccountList::BookWithRoom(int64_t accountId, const QString &after)
{
    FbStatement &query = FMain.ibcqueDB();
    // The expression of the index IX_CCB_ACCOUNT_ROOM, word for word: the full books of an account
    // with many are never read.
    query.SetSQL(BookColumns +
                 QStringLiteral("WHERE IIF(CCB_USED_LEAVES <= CAST(CCB_LAST_LEAF AS INTEGER) - "
                                "CAST(CCB_FIRST_LEAF AS INTEGER), CCB_ACCOUNT, NULL) = :ACCOUNT "
                                "AND CCB_FIRST_LEAF > :AFTER ORDER BY CCB_FIRST_LEAF ROWS 1"));
    query.SetParam(QStringLiteral("ACCOUNT"), accountId);
    // Only books starting after after are considered, and ROWS 1 takes the lowest of them.
    query.SetParam(QStringLiteral("AFTER"), after);
    query.Open();
    const QVector<ChequeBook> found = ReadAll<ChequeBook>(query, ReadBook);
    return found.isEmpty() ? std::nullopt : std::optional<ChequeBook>(found.first());
}

std::optional<QString> AccountList::FreeLeaf(const ChequeBook &book)
{
    FbStatement &query = FMain.ibcqueDB();
    // One select collects the leaves of the book's range that are written in six ASCII digits.
    query.SetSQL(QStringLiteral("SELECT CCT_CHEQUE_NO FROM VT_CW_TRANSACTION WHERE CCT_ACCOUNT = :ACCOUNT "
                                "AND CCT_CHEQUE_NO BETWEEN :FIRST_LEAF AND :LAST_LEAF "
                                "AND CCT_CHEQUE_NO COLLATE UTF8 SIMILAR TO '[0-9]{6}'"));
    query.SetParam(QStringLiteral("ACCOUNT"), book.AccountId);
    query.SetParam(QStringLiteral("FIRST_LEAF"), book.FirstLeaf);
    query.SetParam(QStringLiteral("LAST_LEAF"), book.LastLeaf);
    query.Open();
    QSet<int> used;
    while (query.Next())
        used.insert(query.Field(0).toString().toInt());
    query.Close();

    // Tries the leaves in order, skipping those the set holds. For example, for a book
    // 000101–000103 with 000101 used, the first leaf tried is 000102.
    for (int number = book.FirstLeaf.toInt(); number <= book.LastLeaf.toInt(); ++number) {
        if (used.contains(number))
            continue;
        // Zero-padded to six digits: 102 becomes 000102.
        const QString leaf = QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'));
        // The file compares numbers as it compares text, so a number written in the digits of
        // another script is this leaf too.
        query.SetSQL(QStringLiteral("SELECT COUNT(*) FROM VT_CW_TRANSACTION WHERE CCT_ACCOUNT = :ACCOUNT "
                                    "AND CCT_CHEQUE_NO = :LEAF"));
        query.SetParam(QStringLiteral("ACCOUNT"), book.AccountId);
        query.SetParam(QStringLiteral("LEAF"), leaf);
        if (CountOf(query) == 0)
            return leaf;
    }
    // Every leaf of the book is taken.
    return std::nullopt;
}

std::optional<QString> AccountList::NextLeaf(int64_t accountId)
{
    Transaction unit(FMain);
    std::optional<QString> leaf;
    QString after;
    // A book can have room by its used count and still have no free leaf. The loop then moves on.
    // It ends when a leaf is found or no book with room is left. Because after becomes the book's
    // own first leaf, each pass reaches a later book.
    while (!leaf) {
        const std::optional<ChequeBook> book = BookWithRoom(accountId, after);
        if (!book)
            break;
        leaf = FreeLeaf(*book);
        after = book->FirstLeaf;
    }
    unit.Commit();
    return leaf;
}
