/*
 * Turns the --account option and date text into an account and a date, and words the error for
 * each. Accounts are looked up by the option's value, and dates parse only as ISO YYYY-MM-DD after
 * trimming.
 */
#include "cli/AccountArgs.h"

#include "data/AccountList.h"

std::optional<Account> AccountArg(AccountList &accounts, const ParsedArgs &args)
{
    return accounts.Find(args.Value("account"));
}

QString NoSuchAccount(const ParsedArgs &args)
{
    return QStringLiteral("no account is numbered \"%1\"").arg(args.Value("account").trimmed());
}

QDate DateArg(const QString &text)
{
    return QDate::fromString(text.trimmed(), Qt::ISODate);
}

QString DateArgProblem(const QString &text)
{
    return DateArg(text).isValid() ? QString()
                                   : QStringLiteral("\"%1\" is not a date: use YYYY-MM-DD").arg(text);
}
