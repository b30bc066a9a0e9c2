#include "cli/CliArgs.h"

#include <QRegularExpression>

std::optional<ParsedArgs> ParseArgs(const QStringList &args, const CommandSyntax &syntax, QString *error)
{
    ParsedArgs parsed;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg.startsWith(QLatin1String("--"))) {
            const QString name = arg.mid(2);
            if (syntax.flags.contains(name)) {
                parsed.flags.append(name);
            } else if (syntax.valued.contains(name)) {
                if (i + 1 >= args.size()) {
                    *error = QStringLiteral("%1 needs a value").arg(arg);
                    return std::nullopt;
                }
                parsed.values.insert(name, args.at(++i));
            } else {
                *error = QStringLiteral("unknown option %1").arg(arg);
                return std::nullopt;
            }
        } else {
            parsed.positionals.append(arg);
        }
    }
    if (syntax.positionals >= 0 && parsed.positionals.size() != syntax.positionals) {
        *error = syntax.positionals == 0 ? QStringLiteral("this command takes no arguments")
                                         : QStringLiteral("expected %1 argument(s), got %2")
                                               .arg(syntax.positionals)
                                               .arg(parsed.positionals.size());
        return std::nullopt;
    }
    return parsed;
}

QString ChequeAmountProblem(const QString &text)
{
    if (text.trimmed().startsWith(QLatin1Char('-')))
        return QStringLiteral("\"%1\": the amount cannot be negative").arg(text);
    QString problem;
    const std::optional<Money> amount = ParseMoney(text, &problem);
    if (!amount)
        return problem;
    if (*amount > MaxChequeAmount)
        return QStringLiteral("\"%1\": the amount cannot be above 2,000,000,000").arg(text);
    return QString();
}

std::optional<Money> ChequeAmount(const QString &text)
{
    if (!ChequeAmountProblem(text).isEmpty())
        return std::nullopt;
    return ParseMoney(text);
}

QString OneLine(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    return QString(text).replace(breaks, QStringLiteral(" ")).trimmed();
}
