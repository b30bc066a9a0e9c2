#include "amount/AmountFigures.h"

#include <QLocale>
#include <algorithm>
#include <vector>

namespace {

// |amount| without risk at the most negative value.
uint64_t Magnitude(Money amount)
{
    return amount < 0 ? uint64_t(0) - uint64_t(amount) : uint64_t(amount);
}

uint64_t PowerOfTen(int e)
{
    uint64_t p = 1;
    while (e-- > 0)
        p *= 10;
    return p;
}

// |amount| in units of 10^-decimals, rounded half away from zero.
uint64_t RoundedMagnitude(Money amount, int decimals)
{
    const uint64_t step = PowerOfTen(4 - decimals);
    const uint64_t magnitude = Magnitude(amount);
    return magnitude / step + (magnitude % step * 2 >= step ? 1 : 0);
}

// One piece of the whole-number part of a pattern: a digit position or a literal text.
struct PatternPiece
{
    QChar digit; // '#' or '0'; null for a literal
    QString literal;
};

struct ParsedPattern
{
    std::vector<PatternPiece> whole;
    int decimals = 0;
    bool hasPoint = false;
};

ParsedPattern ParsePattern(const QString &pattern)
{
    ParsedPattern parsed;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = pattern.indexOf(c, i + 1);
            const QString text = pattern.mid(i + 1, end < 0 ? -1 : end - i - 1);
            if (!parsed.hasPoint)
                parsed.whole.push_back({QChar(), text});
            i = end < 0 ? pattern.size() : end;
        } else if (c == QLatin1Char('.')) {
            parsed.hasPoint = true;
        } else if (c == QLatin1Char('#') || c == QLatin1Char('0')) {
            if (parsed.hasPoint)
                ++parsed.decimals;
            else
                parsed.whole.push_back({c, QString()});
        }
    }
    return parsed;
}

} // namespace

QString IndianGroupingFormat(int decimals, Money amount)
{
    // The whole part as it will show, after rounding to the shown decimals (999.995 shows as
    // 1,000.00), in 64 bits so that the grouping goes on above ten digits.
    const int shown = std::clamp(decimals, 0, 4);
    const uint64_t whole = RoundedMagnitude(amount, shown) / PowerOfTen(shown);
    const qsizetype length = QString::number(whole).size();

    QString pattern = QStringLiteral("##0");
    for (qsizetype i = 4; i <= length; i += 2)
        pattern.prepend(QStringLiteral("##','"));
    pattern += QLatin1Char('.');
    pattern += QString(decimals, QLatin1Char('0'));
    return pattern;
}

QString AmountFigureFormat(bool noTrailingZeros, Money amount)
{
    const int decimals = noTrailingZeros && amount % MoneyScale == 0 ? 0 : 2;
    return IndianGroupingFormat(decimals, amount);
}

QString FormatAmount(const QString &pattern, Money amount, QChar decimalSeparator)
{
    const ParsedPattern parsed = ParsePattern(pattern);
    const int decimals = std::min(parsed.decimals, 4);

    const uint64_t scaled = RoundedMagnitude(amount, decimals);
    const uint64_t fractionScale = PowerOfTen(decimals);
    const QString digits = scaled / fractionScale == 0 ? QString() : QString::number(scaled / fractionScale);

    // Fill the whole part from the right. A literal shows only when a digit is written before it.
    QString whole;
    qsizetype next = digits.size() - 1; // next digit to place, from the right
    QString pendingLiterals;
    qsizetype firstDigitPiece = -1;
    for (qsizetype p = 0; p < qsizetype(parsed.whole.size()); ++p) {
        if (!parsed.whole[p].digit.isNull()) {
            firstDigitPiece = p;
            break;
        }
    }
    for (qsizetype p = qsizetype(parsed.whole.size()) - 1; p >= 0; --p) {
        const PatternPiece &piece = parsed.whole[p];
        if (piece.digit.isNull()) {
            // Literals before the first digit position always show; others wait for a digit.
            if (p < firstDigitPiece || firstDigitPiece < 0)
                whole.prepend(piece.literal);
            else
                pendingLiterals.prepend(piece.literal);
            continue;
        }
        QString placed;
        if (p == firstDigitPiece && next >= 0) {
            placed = digits.left(next + 1);
            next = -1;
        } else if (next >= 0) {
            placed = digits.at(next--);
        } else if (piece.digit == QLatin1Char('0')) {
            placed = QStringLiteral("0");
        }
        if (!placed.isEmpty()) {
            whole.prepend(placed + pendingLiterals);
            pendingLiterals.clear();
        }
    }
    if (firstDigitPiece < 0)
        whole += digits;

    QString text = whole;
    if (decimals > 0) {
        text += decimalSeparator;
        text += QString::number(scaled % fractionScale).rightJustified(decimals, QLatin1Char('0'));
    }
    if (amount < 0 && scaled != 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString FormatAmount(const QString &pattern, Money amount)
{
    return FormatAmount(pattern, amount, QLocale::system().decimalPoint().at(0));
}

QString GroupedAmount(Money amount)
{
    return FormatAmount(IndianGroupingFormat(2, amount), amount, QLatin1Char('.'));
}

QString PlainAmount(Money amount)
{
    return FormatAmount(QStringLiteral("0.00"), amount, QLatin1Char('.'));
}
