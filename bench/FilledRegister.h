/*
 * Builds one temporary data folder holding an account with 1,001 cheque books and 100,000 cheque
 * rows, and points VANTREL_DATA_DIR at it so that each TdmMain made afterwards opens that file.
 * The constructor adds the account through AccountList, then runs both batches of inserts through
 * one reused statement inside one Transaction committed at the end. Filled() holds the only
 * instance and sets the variable again on every call, so callers open this folder even if the
 * variable was changed in between.
 */
#pragma once

// A data folder with the register at the size a long-time user reaches, for the register's
// benchmarks: 100,000 cheques of one account.

#include "data/AccountList.h"
#include "data/Transaction.h"
#include "data/VTDataMain.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

constexpr int Cheques = 100'000;
constexpr int LeavesPerBook = 100;

// A data folder holding an account with 100,000 cheques over two years in books of 100 leaves, and
// one more book with room for the recording benchmark. Filled once for all benchmarks.
struct FilledRegister
{
    QTemporaryDir dir;
    int64_t accountId = 0;

    FilledRegister()
    {
        qputenv("VANTREL_DATA_DIR", QFile::encodeName(dir.path()));
        TdmMain main;
        main.DataModuleCreate();
        AccountList accounts(main);
        Account account;
        account.Number = QStringLiteral("SB-1");
        account.Name = QStringLiteral("Savings");
        account.BankId = 10;
        accountId = accounts.Add(account);
        Transaction unit(main);
        FbStatement &query = main.ibcqueDB();
        query.SetSQL(
            QStringLiteral("INSERT INTO VT_CW_CHEQUE_BOOK (CCB_ACCOUNT, CCB_FIRST_LEAF, CCB_LAST_LEAF) "
                           "VALUES (:ACCOUNT, :FIRST_LEAF, :LAST_LEAF)"));
        // Books start at leaves 1, 101, 201 … 100,001, giving 1,001 books: 1,000 for the cheques'
        // leaves 1–100,000 and a spare one, 100,001–100,100.
        for (int first = 1; first <= Cheques + LeavesPerBook; first += LeavesPerBook) {
            query.SetParam(QStringLiteral("ACCOUNT"), accountId);
            query.SetParam(QStringLiteral("FIRST_LEAF"), Leaf(first));
            query.SetParam(QStringLiteral("LAST_LEAF"), Leaf(first + LeavesPerBook - 1));
            query.Execute();
        }
        const QDate start = QDate::currentDate().addYears(-2);
        query.SetSQL(
            QStringLiteral("INSERT INTO VT_CW_TRANSACTION (CCT_ACCOUNT, CCT_CHEQUE_NO, CCT_PAYEE, "
                           "CCT_AMOUNT, CCT_DATE, CCT_CLEARING_DATE, CCT_PRINT_COUNT) VALUES (:ACCOUNT, "
                           ":NO, :PAYEE, :AMOUNT, :CHEQUE_DATE, :CLEARED, 1)"));
        for (int i = 0; i < Cheques; ++i) {
            query.SetParam(QStringLiteral("ACCOUNT"), accountId);
            query.SetParam(QStringLiteral("NO"), Leaf(i + 1));
            query.SetParam(QStringLiteral("PAYEE"), QStringLiteral("Payee %1 Traders").arg(i % 5000));
            query.SetParam(QStringLiteral("AMOUNT"), QString::number(1000 + i % 90'000));
            // Dates are spread evenly over 730 days: cheque 50,000 gets day 50,000 × 730 / 100,000
            // = 365.
            const QDate date = start.addDays(i * 730 / Cheques);
            query.SetParam(QStringLiteral("CHEQUE_DATE"), date.toString(Qt::ISODate));
            // One cheque in three (i = 0, 3, 6 …) stays uncleared; the rest clear three days after
            // their date.
            if (i % 3 == 0)
                query.SetNull(QStringLiteral("CLEARED"));
            else
                query.SetParam(QStringLiteral("CLEARED"), date.addDays(3).toString(Qt::ISODate));
            query.Execute();
        }
        unit.Commit();
    }

    // Pads to six digits, so 42 becomes "000042" and text comparison follows numeric order up to
    // 999,999.
    static QString Leaf(int number) { return QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')); }
};

inline FilledRegister &Filled()
{
    // Built on the first call only; the folder lives until the program exits.
    static FilledRegister filled;
    qputenv("VANTREL_DATA_DIR", QFile::encodeName(filled.dir.path()));
    return filled;
}
