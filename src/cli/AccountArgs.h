#pragma once

#include "cli/CliArgs.h"
#include "data/Account.h"

#include <QDate>
#include <QString>
#include <optional>

class AccountList;

// The account named by --account NUMBER; none when the list has no such account, which
// NoSuchAccount then words.
std::optional<Account> AccountArg(AccountList &accounts, const ParsedArgs &args);
QString NoSuchAccount(const ParsedArgs &args);

// A date as the commands take it, YYYY-MM-DD; an invalid date when the text is none, which
// DateArgProblem then words.
QDate DateArg(const QString &text);
QString DateArgProblem(const QString &text);
