#pragma once

// Reading back what an export wrote: the file, the cells of a workbook through its XML, and the
// cheques that the data file holds as reported.

#include "../data/DataStoreFixture.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

// The bytes of the file; "<none>" when it cannot be read.
inline QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// The numbers of the cheques marked as reported, in order.
inline QStringList ReportedCheques(TdmMain &main)
{
    QStringList numbers;
    for (const QVariantList &row : Rows(
             main, QStringLiteral("SELECT CCT_CHEQUE_NO FROM VT_CW_TRANSACTION WHERE CCT_PPS_EXPORTED IS NOT "
                                  "NULL ORDER BY CCT_CHEQUE_NO")))
        numbers.append(row.first().toString());
    return numbers;
}

// A cell of a workbook as its XML holds it.
struct XlsxCell
{
    QString Kind;   // "text" (a shared string), "number", "formula" or "other"
    QString Value;  // the text, or the number as written
    QString Format; // the number format of its style; empty when it has none

    bool operator==(const XlsxCell &) const = default;
};

// One member of the zip file, as `unzip -p` gives it; empty when it has none.
inline QByteArray ZipMember(const QString &zip, const QString &member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    unzip.waitForFinished(30000);
    return unzip.readAllStandardOutput();
}

// A text of the XML as a spreadsheet reads it: _xHHHH_ stands for a control character.
inline QString Unescaped(const QString &text)
{
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString plain;
    qsizetype from = 0;
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        plain +=
            text.mid(from, match.capturedStart() - from) + QChar(match.captured(1).toUShort(nullptr, 16));
        from = match.capturedEnd();
    }
    return plain + text.mid(from);
}

// Every text of the shared strings, in order.
inline QStringList SharedStrings(const QString &zip)
{
    QStringList strings;
    QXmlStreamReader xml(ZipMember(zip, QStringLiteral("xl/sharedStrings.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            strings.append(QString());
        else if (xml.isStartElement() && xml.name() == QLatin1String("t") && !strings.isEmpty())
            strings.last() += Unescaped(xml.readElementText());
    }
    return strings;
}

// The number format of each style index of the cells (cellXfs), empty for the general one.
inline QStringList StyleFormats(const QString &zip)
{
    QMap<QString, QString> codes; // numFmtId -> formatCode of the formats the file defines
    QStringList formats;
    bool inCellStyles = false;
    QXmlStreamReader xml(ZipMember(zip, QStringLiteral("xl/styles.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
            codes.insert(xml.attributes().value(QLatin1String("numFmtId")).toString(),
                         xml.attributes().value(QLatin1String("formatCode")).toString());
        else if (xml.name() == QLatin1String("cellXfs"))
            inCellStyles = xml.isStartElement();
        else if (inCellStyles && xml.isStartElement() && xml.name() == QLatin1String("xf"))
            formats.append(codes.value(xml.attributes().value(QLatin1String("numFmtId")).toString()));
    }
    return formats;
}

// The cells of the first worksheet by reference (A1, B2, ...).
inline QMap<QString, XlsxCell> XlsxCells(const QString &zip)
{
    const QStringList strings = SharedStrings(zip);
    const QStringList formats = StyleFormats(zip);
    QMap<QString, XlsxCell> cells;
    QXmlStreamReader xml(ZipMember(zip, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("c")) {
            ref = xml.attributes().value(QLatin1String("r")).toString();
            type = xml.attributes().value(QLatin1String("t")).toString();
            cells[ref].Kind = type == QLatin1String("s")                     ? QStringLiteral("text")
                              : type.isEmpty() || type == QLatin1String("n") ? QStringLiteral("number")
                                                                             : QStringLiteral("other");
            cells[ref].Format = formats.value(xml.attributes().value(QLatin1String("s")).toInt());
        } else if (xml.name() == QLatin1String("f")) {
            cells[ref].Kind = QStringLiteral("formula");
        } else if (xml.name() == QLatin1String("v")) {
            const QString value = xml.readElementText();
            cells[ref].Value =
                cells[ref].Kind == QLatin1String("text") ? strings.value(value.toInt()) : value;
        }
    }
    return cells;
}
