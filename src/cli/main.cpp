#include "cli/CliCommands.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Never shows a window: fonts and printing work the same with or without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments();
    args.removeFirst();
    const int status = RunCli(args, out, err);
    out.flush();
    err.flush();
    return status;
}
