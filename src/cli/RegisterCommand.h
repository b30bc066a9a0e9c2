#pragma once

#include "cli/CliArgs.h"

#include <QTextStream>

extern const CommandSyntax RegisterSyntax;

// vtcheque register: lists the cheque register, voids, clears and un-clears a cheque, adds a
// deposit or a withdrawal.
int RunRegister(const ParsedArgs &args, QTextStream &out, QTextStream &err);
