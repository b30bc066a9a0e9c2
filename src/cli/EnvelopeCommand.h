#pragma once

#include "cli/CliArgs.h"

#include <QTextStream>

extern const CommandSyntax EnvelopeSyntax;

// vtcheque envelope: an address of the address list on an envelope of the envelope list, to a PDF
// file or a printer queue.
int RunEnvelope(const ParsedArgs &args, QTextStream &out, QTextStream &err);
