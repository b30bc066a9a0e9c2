#include "batch/BatchFile.h"

#include "cheque/ChequeRequest.h"
#include "cheque/ExtraOptions.h"
#include "cheque/VTDataReportBase.h"
#include "data/Account.h"
#include "data/VTDataPayee.h"
#include "data/VTDelimitedReader.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <optional>

namespace {

// A value of the file as an error quotes it: whole when short, else its start and its length, so
// a huge cell cannot flood the error output.
QString Quoted(const QString &text)
{
    constexpr int Shown = 40;
    if (text.size() <= Shown)
        return QLatin1Char('"') + text + QLatin1Char('"');
    return QStringLiteral("\"%1...\" (%2 characters)").arg(text.left(Shown)).arg(text.size());
}

} // namespace

QString BatchError::Detail() const
{
    return Column.isEmpty() ? What : Column + QStringLiteral(": ") + What;
}

QString BatchError::Text() const
{
    return Row == 0 ? What : QStringLiteral("Row %1: %2").arg(Row).arg(Detail());
}

QStringList BatchFile::ErrorTexts() const
{
    QStringList texts;
    for (const BatchError &error : Errors)
        texts.append(error.Text());
    return texts;
}

namespace {

// The columns a batch file may have, as its heading names them (letter case ignored).
const QStringList BatchColumns = {
    QStringLiteral("Bank"),        QStringLiteral("Payee"),    QStringLiteral("Amount"),
    QStringLiteral("Date"),        QStringLiteral("Crossing"), QStringLiteral("Wording"),
    QStringLiteral("RightToLeft"), QStringLiteral("Account"),  QStringLiteral("Leaf"),
};

enum BatchColumn
{
    ColBank,
    ColPayee,
    ColAmount,
    ColDate,
    ColCrossing,
    ColWording,
    ColRightToLeft,
    ColAccount,
    ColLeaf,
    ColCount
};

// Where each column stands in the file's fields; -1 when the file lacks it.
using BatchColumnMap = std::array<int, ColCount>;

BatchColumnMap ReadHeading(const TDelimitedReader &reader, std::vector<BatchError> &errors)
{
    BatchColumnMap map;
    map.fill(-1);
    for (int i = 0; i < reader.FieldCount(); ++i) {
        const QString name = reader.Fields(i).HeaderName.trimmed();
        qsizetype column = BatchColumns.size() - 1;
        while (column >= 0 && BatchColumns.at(column).compare(name, Qt::CaseInsensitive) != 0)
            --column;
        if (name.isEmpty())
            errors.push_back(
                {1, QStringLiteral("column %1").arg(i + 1), QStringLiteral("the heading is empty")});
        else if (column < 0)
            errors.push_back({1, name.size() <= 40 ? name : Quoted(name),
                              QStringLiteral("unknown column; the columns are ") +
                                  BatchColumns.join(QStringLiteral(", "))});
        else if (map[size_t(column)] >= 0)
            errors.push_back({1, name, QStringLiteral("the column appears twice")});
        else
            map[size_t(column)] = i;
    }
    // An account gives its bank.
    for (const BatchColumn required : {ColBank, ColAmount})
        if (map[required] < 0 && !(required == ColBank && map[ColAccount] >= 0))
            errors.push_back({1, BatchColumns.at(required), QStringLiteral("the column is missing")});
    return map;
}

// Why a text is not an amount as the cheque window takes it (above 0, at most the largest cheque
// amount, whole paise); empty when it is one.
QString AmountProblem(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^(-?)([0-9][0-9,]*)(\\.[0-9]*)?$"));
    if (text.isEmpty())
        return QStringLiteral("the amount is missing");
    const QRegularExpressionMatch match = shape.match(text);
    const QString notAnAmount =
        QStringLiteral("%1 is not an amount: use digits with up to two decimals, such as 120500.50")
            .arg(Quoted(text));
    const QString tooLarge = QStringLiteral("the amount cannot be above 2,000,000,000");
    if (!match.hasMatch())
        return notAnAmount;
    // More digits than the largest amount has cannot be parsed, but they are not malformed.
    if (match.captured(2).remove(QLatin1Char(',')).size() > 10 && match.captured(1).isEmpty())
        return tooLarge;
    const QString digits = match.captured(2) + match.captured(3);
    const std::optional<Money> amount =
        MoneyProblem(digits).isEmpty() ? std::optional<Money>(ParseMoney(digits)) : std::nullopt;
    if (!amount)
        return notAnAmount;
    if (!match.captured(1).isEmpty() || *amount == 0)
        return QStringLiteral("the amount must be above 0");
    if (*amount > MaxChequeAmount)
        return tooLarge;
    if (*amount % 100 != 0)
        return QStringLiteral("the amount has more than two decimals");
    return QString();
}

// YYYY-MM-DD or DD/MM/YYYY, a real calendar date.
QDate ReadDate(const QString &text)
{
    const QDate iso = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return iso.isValid() ? iso : QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}

// 0 to 4, or a crossing's caption as the cheque window lists it, letter case ignored.
std::optional<int> ReadCrossing(const QString &text)
{
    if (text.isEmpty())
        return 0;
    for (int i = 0; i < int(std::size(CrossingCaptions)); ++i)
        if (text == QString::number(i) ||
            text.compare(QLatin1String(CrossingCaptions[i]), Qt::CaseInsensitive) == 0)
            return i;
    return std::nullopt;
}

// Checks one data row; a cheque when every column of it is right.
std::optional<BatchCheque> ReadRow(const TDelimitedReader &reader, const BatchColumnMap &map, int row,
                                   const TdmReportBase &catalogue, std::vector<BatchError> &errors)
{
    const auto value = [&](BatchColumn column) {
        return map[column] < 0 ? QString() : reader.Fields(map[column]).Value.trimmed();
    };
    const size_t before = errors.size();
    const auto fail = [&](BatchColumn column, const QString &what) {
        errors.push_back({row, BatchColumns.at(column), what});
    };

    BatchCheque cheque;
    cheque.Row = row;
    cheque.Bank = value(ColBank);
    cheque.AccountNumber = value(ColAccount);
    const std::optional<int32_t> bank = catalogue.cdsBank().Find(cheque.Bank);
    // A required column that the heading lacks is reported once, there, not on every row. A row
    // with an account takes the account's bank.
    const bool hasAccount = !cheque.AccountNumber.isEmpty();
    if (!cheque.Bank.isEmpty() && !bank)
        fail(ColBank, QStringLiteral("%1 is not in the bank list").arg(Quoted(cheque.Bank)));
    else if (bank)
        cheque.BankID = *bank;
    else if (!hasAccount && map[ColBank] >= 0)
        fail(ColBank, QStringLiteral("the bank is missing"));
    else if (!hasAccount && map[ColAccount] >= 0)
        fail(ColAccount, QStringLiteral("the account is missing, and the file has no Bank column"));

    cheque.Payee = value(ColPayee);
    if (const QString problem = TdmPayee::NameProblem(cheque.Payee); !problem.isEmpty())
        fail(ColPayee, problem);
    else if (cheque.Payee.size() > TdmPayee::MaxNameLength)
        fail(ColPayee, QStringLiteral("the payee has %1 characters; at most %2")
                           .arg(cheque.Payee.size())
                           .arg(TdmPayee::MaxNameLength));

    const QString amount = value(ColAmount);
    if (const QString problem = AmountProblem(amount); problem.isEmpty())
        cheque.Amount = ParseMoney(amount);
    else if (map[ColAmount] >= 0)
        fail(ColAmount, problem);

    // An empty date prints none.
    const QString date = value(ColDate);
    cheque.Date = ReadDate(date);
    cheque.DateOn = !date.isEmpty();
    if (cheque.DateOn && !cheque.Date.isValid())
        fail(ColDate, QStringLiteral("%1 is not a date: use YYYY-MM-DD or DD/MM/YYYY").arg(Quoted(date)));

    const std::optional<int> crossing = ReadCrossing(value(ColCrossing));
    if (crossing)
        cheque.Crossing = *crossing;
    else
        fail(ColCrossing, QStringLiteral("%1 is not a crossing: use 0 to 4 or a crossing's name, such as "
                                         "\"Cross A/C Payee\"")
                              .arg(Quoted(value(ColCrossing))));

    cheque.TypedWording = OneLineWording(value(ColWording)).trimmed();
    if (!cheque.TypedWording.isEmpty())
        cheque.Wording = ChequeRequest::WordingMode::UserInput;
    const QString direction = value(ColRightToLeft);
    if (direction == QLatin1String("1"))
        cheque.LeftToRight = false;
    else if (!direction.isEmpty() && direction != QLatin1String("0"))
        fail(ColRightToLeft, QStringLiteral("%1 is not 0 or 1").arg(Quoted(direction)));
    if (!cheque.LeftToRight && cheque.TypedWording.isEmpty())
        fail(ColRightToLeft, QStringLiteral("right to left applies to a Wording only"));

    // An empty leaf takes the account's next free one.
    if (const QString leaf = value(ColLeaf); !leaf.isEmpty()) {
        cheque.Leaf = leaf;
        if (cheque.AccountNumber.isEmpty())
            fail(ColLeaf, QStringLiteral("a leaf needs the Account it belongs to"));
        else if (const QString problem = LeafProblem(leaf, QStringLiteral("leaf")); !problem.isEmpty())
            fail(ColLeaf, problem);
    }

    if (errors.size() != before)
        return std::nullopt;
    return cheque;
}

} // namespace

BatchFile ReadBatchFile(const QString &fileName, const TdmReportBase &catalogue)
{
    BatchFile file;
    TDelimitedFileReader reader;
    reader.SetFile(fileName, true);
    reader.SetHeaderPresent(true);
    reader.SetFieldSeparatorCharCode(9);
    reader.SetSkipEmptyLines(true);
    try {
        reader.SetActive(true);
        if (reader.FieldCount() == 0) {
            file.Errors.push_back({0,
                                   {},
                                   QStringLiteral("The file is empty: its first row must name the columns, "
                                                  "such as Bank and Amount.")});
            return file;
        }
        const BatchColumnMap map = ReadHeading(reader, file.Errors);
        if (reader.Eof())
            file.Errors.push_back(
                {0, {}, QStringLiteral("The file has no cheques: it holds only the heading row.")});
        // The heading is row 1; rows are counted as the reader counts records.
        for (int row = 2; !reader.Eof(); ++row) {
            if (std::optional<BatchCheque> cheque = ReadRow(reader, map, row, catalogue, file.Errors))
                file.Cheques.push_back(std::move(*cheque));
            reader.Next();
        }
    } catch (const DelimitedReaderError &e) {
        // The reader's text: its name, the reason, then where it stopped when it got into the rows.
        const QStringList parts = e.Message().split(QLatin1Char('\r'));
        if (parts.size() >= 3)
            file.Errors.push_back(
                {reader.RecordIndex() + 2, {}, parts.at(1) + QStringLiteral(" Reading stopped here.")});
        else
            file.Errors.push_back({0, {}, parts.last()});
    }
    return file;
}
