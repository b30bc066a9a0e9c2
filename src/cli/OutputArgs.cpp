/*
 * Turns --pdf FILE or --printer QUEUE into the print destination; HasOneOutput requires exactly
 * one, and OutputTarget prefers --pdf.
 */
#include "cli/OutputArgs.h"

#include "print/PrinterTargets.h"

bool HasOneOutput(const ParsedArgs &args)
{
    return args.Has("pdf") != args.Has("printer");
}

std::unique_ptr<ReportOutputTarget> OutputTarget(const ParsedArgs &args)
{
    if (args.Has("pdf"))
        return std::make_unique<PdfFileTarget>(args.Value("pdf"));
    return std::make_unique<PrinterTarget>(args.Value("printer"));
}
