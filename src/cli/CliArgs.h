#pragma once

#include "amount/Money.h"

#include <QMap>
#include <QStringList>
#include <optional>

// The arguments of one command: its positionals, its flags and its options with a value.
struct ParsedArgs
{
    QStringList positionals;
    QStringList flags;
    QMap<QString, QString> values;

    bool Has(const char *name) const { return flags.contains(QLatin1String(name)) || values.contains(QLatin1String(name)); }
    QString Value(const char *name) const { return values.value(QLatin1String(name)); }
};

struct CommandSyntax
{
    QStringList flags;  // --name
    QStringList valued; // --name VALUE
    int positionals;    // exact count; -1: the command checks them itself
    const char *help;
};

// Splits a command's arguments by its syntax; no value and a reason when they do not fit it.
std::optional<ParsedArgs> ParseArgs(const QStringList &args, const CommandSyntax &syntax, QString *error);

// Why a text is not a cheque amount (a plain decimal from zero up to the largest amount a cheque
// may carry); empty when it is one.
QString ChequeAmountProblem(const QString &text);
// The amount of a text without a ChequeAmountProblem; no value for any other text.
std::optional<Money> ChequeAmount(const QString &text);

// A message on one line, whatever line breaks it came with, so that a terminal shows all of it.
QString OneLine(const QString &text);
