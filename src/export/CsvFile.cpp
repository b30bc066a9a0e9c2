/*
 * Turns a Sheet into CSV bytes and writes them to a file. CsvText builds one record for the
 * headings and one for each row through CsvRecord, which passes every value through CsvField
 * before joining them. WriteCsv then writes the whole text in one call.
 */
#include "export/CsvFile.h"

#include "common/Error.h"

#include <QDir>
#include <QFile>
#include <algorithm>

QString CsvField(const QString &text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    QString field = text;
    // The apostrophe is added before quoting is decided, so the quoting check sees it. For
    // example, =1,2 becomes '=1,2, and its comma then wraps it as "'=1,2".
    if (!field.isEmpty() && formulaStarts.contains(field.front()))
        field.prepend(QLatin1Char('\''));
    static const QString needQuotes = QStringLiteral(",\"\r\n");
    if (std::any_of(field.cbegin(), field.cend(), [](QChar c) { return needQuotes.contains(c); })) {
        field.replace(QLatin1Char('"'), QLatin1String("\"\""));
        field = QLatin1Char('"') + field + QLatin1Char('"');
    }
    return field;
}

QString CsvRecord(const QStringList &fields)
{
    QStringList quoted;
    for (const QString &field : fields)
        quoted.append(CsvField(field));
    return quoted.join(QLatin1Char(',')) + QLatin1String("\r\n");
}

QByteArray CsvText(const Sheet &sheet)
{
    QString text = CsvRecord(sheet.Headings);
    for (const QVector<SheetCell> &row : sheet.Rows) {
        QStringList fields;
        for (const SheetCell &cell : row)
            fields.append(cell.Value);
        text += CsvRecord(fields);
    }
    return text.toUtf8();
}

void WriteCsv(const Sheet &sheet, const QString &path)
{
    QFile file(path);
    const QByteArray bytes = CsvText(sheet);
    // A short write or a failed flush throws just as a failed open does, with the file's own error
    // text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush())
        throw Error(QStringLiteral("%1 cannot be written: %2.")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
}
