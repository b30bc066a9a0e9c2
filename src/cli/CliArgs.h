#pragma once

#include "amount/Money.h"

#include <QMap>
#include <QStringList>

// The arguments of one command: its positionals, its flags and its options with a value.
struct ParsedArgs
{
    QStringList positionals;
    QStringList flags;
    QMap<QString, QString> values;

    bool Has(const char *name) const
    {
        return flags.contains(QLatin1String(name)) || values.contains(QLatin1String(name));
    }
    QString Value(const char *name) const { return values.value(QLatin1String(name)); }
};

struct CommandSyntax
{
    QStringList flags;  // --name
    QStringList valued; // --name VALUE
    int positionals;    // exact count; -1: the command checks them itself
    const char *help;
};

// Splits a command's arguments by its syntax; an Error says how they do not fit it.
ParsedArgs ParseArgs(const QStringList &args, const CommandSyntax &syntax);

// Why text is not a cheque amount (a plain decimal from zero up to the largest amount a cheque
// may carry); empty when it is one, which ParseMoney then reads.
QString ChequeAmountProblem(const QString &text);

// A message on one line, whatever line breaks it came with, so that a terminal shows all of it.
QString OneLine(const QString &text);
