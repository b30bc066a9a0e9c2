#pragma once

#include <QString>
#include <QVector>

// One statement of the schema catalogue and the schema version that introduced it.
struct SchemaScript
{
    int Version;
    QString SQL;
};

// The marker entry that commits the work so far and goes on in the same transaction.
inline const QString CommitRetainScript = QStringLiteral("commit retain;");

// The version this build creates, upgrades to and accepts.
inline constexpr int SchemaVersion = 21;

// Reads the catalogue from its text: entries start with a line "--@ version N" and run to the
// next such line. Throws std::runtime_error when the text does not have that form.
QVector<SchemaScript> ParseSchemaCatalogue(const QString &text);

// The catalogue compiled into the program.
QVector<SchemaScript> SchemaCatalogue();
