/*
 * Reads amounts that users type into Money and writes Money back as decimal text. ReadMoney does
 * all the checking once and returns either the value or a message. MoneyProblem exposes only the
 * message, for checking input. ParseMoney exposes only the value and throws an Error carrying the
 * message. MoneyDecimalText goes the other way and always writes four decimals, so no value is
 * rounded.
 */
#include "amount/Money.h"

#include "common/Error.h"

#include <limits>
#include <variant>

namespace {

// The amount, or why there is none.
std::variant<Money, QString> ReadMoney(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("no amount given");

    // Only the first point splits the text. A second point lands in the fraction and fails the
    // digit check there: "1.2.3" leaves "2.3" as the fraction.
    const qsizetype point = trimmed.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? trimmed : trimmed.left(point);
    const QString fraction = point < 0 ? QString() : trimmed.mid(point + 1);

    const QString badAmount = QStringLiteral("\"%1\" is not an amount: use digits with up to four "
                                             "decimals, such as 120500.50")
                                  .arg(text);
    // Rejects ".5" (no whole part), "12." (a point with no decimals) and "1.23456" (a fifth
    // decimal).
    if (whole.isEmpty() || fraction.size() > 4 || (point >= 0 && fraction.isEmpty()))
        return badAmount;

    // The largest whole part that still leaves room for any four decimals.
    constexpr Money maxWhole = (std::numeric_limits<Money>::max() - (MoneyScale - 1)) / MoneyScale;
    Money value = 0;
    QChar previous;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const QChar c = whole.at(i);
        if (c == QLatin1Char(',')) {
            // A comma only ever stands between two digits.
            if (i == 0 || i + 1 == whole.size() || previous == QLatin1Char(','))
                return badAmount;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            const int digit = c.unicode() - '0';
            // The test comes before the multiplication, so value * 10 + digit can never pass
            // maxWhole and the later value * MoneyScale + decimals stays within int64_t.
            if (value > (maxWhole - digit) / 10)
                return QStringLiteral("\"%1\" is too large an amount").arg(text);
            value = value * 10 + digit;
        } else {
            return badAmount;
        }
        previous = c;
    }

    // Missing decimals count as zeros, so "12.5" reads as 12 * 10000 + 5000 = 125000.
    Money decimals = 0;
    for (qsizetype i = 0; i < 4; ++i) {
        int digit = 0;
        if (i < fraction.size()) {
            const QChar c = fraction.at(i);
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return badAmount;
            digit = c.unicode() - '0';
        }
        decimals = decimals * 10 + digit;
    }
    return value * MoneyScale + decimals;
}

} // namespace

QString MoneyProblem(const QString &text)
{
    const std::variant<Money, QString> read = ReadMoney(text);
    return std::holds_alternative<QString>(read) ? std::get<QString>(read) : QString();
}

Money ParseMoney(const QString &text)
{
    const std::variant<Money, QString> read = ReadMoney(text);
    if (const QString *problem = std::get_if<QString>(&read))
        throw Error(*problem);
    return std::get<Money>(read);
}

QString MoneyDecimalText(Money amount)
{
    // Example: -12345 gives "-1.2345"; 5 gives "0.0005", its fraction padded with zeros to four
    // digits.
    const QString sign = amount < 0 ? QStringLiteral("-") : QString();
    const Money magnitude = amount < 0 ? -amount : amount;
    return QStringLiteral("%1%2.%3")
        .arg(sign)
        .arg(magnitude / MoneyScale)
        .arg(magnitude % MoneyScale, 4, 10, QLatin1Char('0'));
}
