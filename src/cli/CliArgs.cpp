/*
 * Splits a command line into flags, valued options and positionals according to a command's
 * syntax. It also holds two shared checks: the text of a cheque amount, and folding a message onto
 * one line.
 */
#include "cli/CliArgs.h"

#include "common/Error.h"

#include <QRegularExpression>

ParsedArgs ParseArgs(const QStringList &args, const CommandSyntax &syntax)
{
    ParsedArgs parsed;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // Anything starting with "--" is taken as an option, so a positional cannot start with
        // "--". A valued option takes the next argument whatever it is.
        if (arg.startsWith(QLatin1String("--"))) {
            const QString name = arg.mid(2);
            if (syntax.flags.contains(name)) {
                parsed.flags.append(name);
            } else if (syntax.valued.contains(name)) {
                if (i + 1 >= args.size())
                    throw Error(QStringLiteral("%1 needs a value").arg(arg));
                parsed.values.insert(name, args.at(++i));
            } else {
                throw Error(QStringLiteral("unknown option %1").arg(arg));
            }
        } else {
            parsed.positionals.append(arg);
        }
    }
    // A negative count in the syntax skips this check for commands whose count depends on the
    // action.
    if (syntax.positionals >= 0 && parsed.positionals.size() != syntax.positionals)
        throw Error(syntax.positionals == 0 ? QStringLiteral("this command takes no arguments")
                                            : QStringLiteral("expected %1 argument(s), got %2")
                                                  .arg(syntax.positionals)
                                                  .arg(parsed.positionals.size()));
    return parsed;
}

QString ChequeAmountProblem(const QString &text)
{
    // Checked first, so "-5" gets this message instead of MoneyProblem's.
    if (text.trimmed().startsWith(QLatin1Char('-')))
        return QStringLiteral("\"%1\": the amount cannot be negative").arg(text);
    if (const QString problem = MoneyProblem(text); !problem.isEmpty())
        return problem;
    if (ParseMoney(text) > MaxChequeAmount)
        return QStringLiteral("\"%1\": the amount cannot be above 2,000,000,000").arg(text);
    return QString();
}

QString OneLine(const QString &text)
{
    // Each line break, together with the whitespace around it, becomes one space: "a\n  b" becomes
    // "a b".
    static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    return QString(text).replace(breaks, QStringLiteral(" ")).trimmed();
}
