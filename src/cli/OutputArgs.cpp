#include "cli/OutputArgs.h"

#include "print/PrinterTargets.h"

bool HasOneOutput(const ParsedArgs &args)
{
    return args.Has("pdf") != args.Has("printer");
}

std::unique_ptr<TReportOutputTarget> OutputTarget(const ParsedArgs &args)
{
    if (args.Has("pdf"))
        return std::make_unique<TPdfFileTarget>(args.Value("pdf"));
    return std::make_unique<TPrinterTarget>(args.Value("printer"));
}
