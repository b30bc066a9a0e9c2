#pragma once

#include "cli/CliArgs.h"

#include <QTextStream>

extern const CommandSyntax PrintSyntax;

// vtcheque print: one cheque through the print pipeline to a PDF file or a printer queue.
int RunPrint(const ParsedArgs &args, QTextStream &out, QTextStream &err);
