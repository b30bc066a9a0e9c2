#pragma once

#include "cli/CliArgs.h"

#include <QTextStream>

extern const CommandSyntax AccountsSyntax;

// vtcheque accounts: lists, adds, changes and deletes the accounts and their cheque books.
int RunAccounts(const ParsedArgs &args, QTextStream &out, QTextStream &err);
