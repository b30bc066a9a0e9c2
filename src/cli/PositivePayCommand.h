#pragma once

#include "cli/CliArgs.h"

#include <QTextStream>

extern const CommandSyntax PositivePaySyntax;

// vtcheque pps: an account's cheques into a Positive Pay report for its bank.
int RunPositivePay(const ParsedArgs &args, QTextStream &out, QTextStream &err);
