/*
 * Checks whether the fields of an account and of a cheque book can be stored. Each check returns a
 * sentence for the user that names the field, or an empty text when the field is acceptable.
 * AccountProblem applies the field checks to the Normalized account and returns the first problem
 * found. The cheque book checks rely on the six-digit leaf form, so that comparing leaves as text
 * orders them as numbers.
 */
#include "data/Account.h"

#include "options/OptionTable.h"

#include <algorithm>

namespace {

bool AsciiDigit(QChar c)
{
    // Compares code units, so a digit or letter of another script fails these tests.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool AsciiCapital(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool AsciiLetter(QChar c)
{
    return AsciiCapital(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// Exactly count ASCII digits: a digit of another script is not one the bank's machines read.
bool Digits(const QString &text, int count)
{
    return text.size() == count && std::all_of(text.begin(), text.end(), AsciiDigit);
}

// An empty code is one not given and is never a problem. For example, MicrProblem("12345") gives:
// The MICR code "12345" is not one: it has 9 digits.
QString CodeProblem(const QString &code, const QString &field, const QString &form, bool valid)
{
    if (code.isEmpty() || valid)
        return QString();
    return QStringLiteral("The %1 \"%2\" is not one: it has %3.").arg(field, code, form);
}

// The checks run in order: empty, then too long (counted in UTF-16 code units), then any character
// below 32. That last test covers tab, CR and LF.
QString TextProblem(const QString &text, const QString &field, int maxLength)
{
    if (text.isEmpty())
        return QStringLiteral("The %1 cannot be empty.").arg(field);
    if (text.size() > maxLength)
        return QStringLiteral("The %1 cannot be more than %2 characters.").arg(field).arg(maxLength);
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 32; }))
        return QStringLiteral("The %1 cannot hold line breaks or tabs.").arg(field);
    return QString();
}

// The range the Options dialog allows for the option an account's value stands in for.
QString OverrideProblem(const std::optional<int32_t> &value, OptionKey key, const QString &field)
{
    // An unset value always passes, because the stored option then applies. A set value must lie
    // within minimum and maximum, both included.
    const StoredOption &option = StoredOptionOf(key);
    if (!value || (*value >= option.minimum && *value <= option.maximum))
        return QString();
    return QStringLiteral("The %1 of the account must be a whole number from %2 to %3.")
        .arg(field)
        .arg(option.minimum)
        .arg(option.maximum);
}

} // namespace

// Only trims, except the IFSC, which is also put into capitals. The number keeps its letter case.
Account Account::Normalized() const
{
    Account account = *this;
    account.Number = Number.trimmed();
    account.Name = Name.trimmed();
    account.Ifsc = Ifsc.trimmed().toUpper();
    account.Micr = Micr.trimmed();
    account.ShortNumber = ShortNumber.trimmed();
    account.TransactionCode = TransactionCode.trimmed();
    return account;
}

QString AccountNumberProblem(const QString &number)
{
    if (const QString problem =
            TextProblem(number, QStringLiteral("account number"), Account::MaxNumberLength);
        !problem.isEmpty())
        return problem;
    // Example: "SB/12-34" passes, but "12 34" fails because of the blank.
    const bool plain = std::all_of(number.begin(), number.end(), [](QChar c) {
        return AsciiDigit(c) || AsciiLetter(c) || c == QLatin1Char('-') || c == QLatin1Char('/');
    });
    return plain ? QString()
                 : QStringLiteral(
                       "The account number \"%1\" can hold only letters A to Z, digits, \"-\" and \"/\".")
                       .arg(number);
}

QString AccountNameProblem(const QString &name)
{
    return TextProblem(name, QStringLiteral("account name"), Account::MaxNameLength);
}

QString IfscProblem(const QString &ifsc)
{
    // The length test comes first, so the fixed positions below stay inside the text. For example,
    // SBIN0001234 is four capitals, then 0 at position 4, then 001234.
    const bool valid =
        ifsc.size() == 11 && std::all_of(ifsc.begin(), ifsc.begin() + 4, AsciiCapital) &&
        ifsc.at(4) == QLatin1Char('0') &&
        std::all_of(ifsc.begin() + 5, ifsc.end(), [](QChar c) { return AsciiCapital(c) || AsciiDigit(c); });
    return CodeProblem(
        ifsc, QStringLiteral("IFSC"),
        QStringLiteral("11 characters: four letters, the digit 0, then six letters or digits, such as "
                       "SBIN0001234"),
        valid);
}

QString MicrProblem(const QString &micr)
{
    return CodeProblem(micr, QStringLiteral("MICR code"), QStringLiteral("9 digits"), Digits(micr, 9));
}

QString ShortNumberProblem(const QString &shortNumber)
{
    return CodeProblem(shortNumber, QStringLiteral("short account number"), QStringLiteral("6 digits"),
                       Digits(shortNumber, 6));
}

QString TransactionCodeProblem(const QString &code)
{
    return CodeProblem(
        code, QStringLiteral("transaction code"),
        QStringLiteral("2 digits, such as 10 (savings), 11 (current), 29 or 31 (payable at par)"),
        Digits(code, 2));
}

QString LeafProblem(const QString &leaf, const QString &field)
{
    // Exactly six ASCII digits, with leading zeros kept: "000101" passes and "101" fails.
    if (Digits(leaf, 6))
        return QString();
    return QStringLiteral("The %1 \"%2\" is not a leaf number: it has 6 digits, such as 000101.")
        .arg(field, leaf);
}

QString AccountProblem(const Account &account)
{
    // Checks the stored form, so " sbin0001234 " passes the IFSC check as SBIN0001234.
    const Account stored = account.Normalized();
    // All the checks are run, but the order of this array decides which sentence is reported when
    // several fields fail.
    const QString problems[] = {
        AccountNumberProblem(stored.Number),
        AccountNameProblem(stored.Name),
        stored.BankId >= 0 ? QString() : QStringLiteral("The account has no bank."),
        IfscProblem(stored.Ifsc),
        MicrProblem(stored.Micr),
        ShortNumberProblem(stored.ShortNumber),
        TransactionCodeProblem(stored.TransactionCode),
        stored.PositivePayThreshold >= 0 ? QString()
                                         : QStringLiteral("The Positive Pay threshold cannot be negative."),
        OverrideProblem(stored.PrinterOffsetX, OptionKey::PrinterOffsetX, QStringLiteral("printer offset X")),
        OverrideProblem(stored.PrinterOffsetY, OptionKey::PrinterOffsetY, QStringLiteral("printer offset Y")),
        OverrideProblem(stored.PrinterWidthExt, OptionKey::PrinterWidthExt,
                        QStringLiteral("width extension")),
    };
    for (const QString &problem : problems)
        if (!problem.isEmpty())
            return problem;
    return QString();
}

QString ChequeBookProblem(const ChequeBook &book)
{
    if (const QString problem = LeafProblem(book.FirstLeaf, QStringLiteral("first leaf")); !problem.isEmpty())
        return problem;
    if (const QString problem = LeafProblem(book.LastLeaf, QStringLiteral("last leaf")); !problem.isEmpty())
        return problem;
    // Six digits each: text order is number order.
    if (book.FirstLeaf > book.LastLeaf)
        return QStringLiteral("The first leaf %1 of the cheque book comes after its last leaf %2.")
            .arg(book.FirstLeaf, book.LastLeaf);
    // An invalid QDate counts as no received date.
    if (!book.Received.isValid())
        return QStringLiteral("The date the cheque book was received is missing.");
    return QString();
}

QString BookOverlapProblem(const ChequeBook &book, const ChequeBook &other)
{
    // Two leaf ranges are apart only when one starts after the other ends, and the text comparison
    // orders six-digit leaves as numbers. For example, 000101–000150 beside 000151–000200 does not
    // overlap, while a book ending on 000151 would.
    if (book.FirstLeaf > other.LastLeaf || book.LastLeaf < other.FirstLeaf)
        return QString();
    return QStringLiteral("The leaves %1 to %2 overlap the cheque book of leaves %3 to %4 of the account.")
        .arg(book.FirstLeaf, book.LastLeaf, other.FirstLeaf, other.LastLeaf);
}
