/*
 * Splits the catalogue text into SQL entries, each tagged with a version, and loads the copy
 * compiled into the program's resources.
 */
#include "data/SchemaCatalogue.h"

#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

QVector<SchemaScript> ParseSchemaCatalogue(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("^--@ version (\\d+)\\s*$"));
    QVector<SchemaScript> scripts;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i);
        // The marker is matched on the trimmed line, so "  --@ version 7" starts an entry of
        // version 7. Every other line goes to the entry started last.
        const QRegularExpressionMatch match = marker.match(line.trimmed());
        if (match.hasMatch()) {
            scripts.append({match.captured(1).toInt(), QString()});
        } else if (!scripts.isEmpty()) {
            scripts.last().SQL += line + QLatin1Char('\n');
        } else if (!line.trimmed().isEmpty() && !line.trimmed().startsWith(QLatin1String("--"))) {
            throw std::runtime_error("The schema catalogue has a statement before its first version marker.");
        }
    }
    for (SchemaScript &script : scripts) {
        // Trimming drops the newline added after each line, so an entry made only of blank lines
        // counts as empty.
        script.SQL = script.SQL.trimmed();
        if (script.SQL.isEmpty())
            throw std::runtime_error("The schema catalogue has an empty entry.");
    }
    return scripts;
}

static void InitSchemaResources()
{
    Q_INIT_RESOURCE(schema);
}

QVector<SchemaScript> SchemaCatalogue()
{
    InitSchemaResources();
    QFile file(QStringLiteral(":/schema/catalogue.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("The schema catalogue is missing from the program.");
    return ParseSchemaCatalogue(QString::fromUtf8(file.readAll()));
}
