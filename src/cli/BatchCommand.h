#pragma once

#include "cli/CliArgs.h"

#include <QTextStream>

extern const CommandSyntax BatchSyntax;

// Exit status of a batch run stopped by Ctrl+C, as shells report a process ended by SIGINT.
constexpr int CliInterrupted = 130;

// vtcheque batch: the cheques of a tab-separated file into one PDF or onto a printer queue.
int RunBatch(const ParsedArgs &args, QTextStream &out, QTextStream &err);
