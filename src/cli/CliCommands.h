#pragma once

#include <QStringList>
#include <QTextStream>

// Exit statuses of vtcheque.
enum CliStatus
{
    CliOk = 0,
    CliFailed = 1, // the work itself failed
    CliUsage = 2,  // bad arguments or bad input; nothing was done
};

// Runs one vtcheque command line (without the program name); output on out, errors on err.
int RunCli(const QStringList &args, QTextStream &out, QTextStream &err);
