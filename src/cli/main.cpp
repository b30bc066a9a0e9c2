#include "cli/CliCommands.h"
#include "common/LocalTimeZone.h"
#include "data/FbDatabase.h"

#include <QGuiApplication>
#include <memory>

namespace {

int Run(int argc, char *argv[])
{
    NameLocalTimeZone();
    // Only printing (a cheque, a batch, an envelope) and the options (whose font is measured)
    // need fonts; the other commands need no platform at all.
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && (qstrcmp(argv[1], "print") == 0 || qstrcmp(argv[1], "envelope") == 0 ||
                     qstrcmp(argv[1], "batch") == 0 || qstrcmp(argv[1], "options") == 0)) {
        // Never shows a window: fonts and printing work the same with or without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app->arguments();
    args.removeFirst();
    const int status = RunCli(args, out, err);
    out.flush();
    err.flush();
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    return FbDatabase::StopEngineBeforeExit(Run(argc, argv));
}
