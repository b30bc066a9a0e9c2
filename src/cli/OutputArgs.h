#pragma once

#include "cli/CliArgs.h"

#include <QString>
#include <memory>

class ReportOutputTarget;

// Where the printing commands print: --pdf FILE or --printer QUEUE, exactly one of them.
inline const QString OutputArgsError = QStringLiteral("give exactly one of --pdf FILE and --printer QUEUE");
bool HasOneOutput(const ParsedArgs &args);
// The PDF file or the printer queue the arguments name.
std::unique_ptr<ReportOutputTarget> OutputTarget(const ParsedArgs &args);
