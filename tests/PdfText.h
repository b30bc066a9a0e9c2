#pragma once

// Reading a real PDF back with poppler's pdftotext: every word with its box on the page.

#include <QProcess>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <vector>

struct Word
{
    QString text;
    QRectF box; // points, from the page's top-left corner
};

// Standard output of a tool that ran and succeeded, empty otherwise.
inline QString RunTool(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The words of every page, in reading order.
inline std::vector<Word> Words(const QString &pdf)
{
    std::vector<Word> words;
    QXmlStreamReader xml(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("word")) {
            const auto a = xml.attributes();
            const QPointF topLeft(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble());
            const QPointF bottomRight(a.value(QLatin1String("xMax")).toDouble(),
                                      a.value(QLatin1String("yMax")).toDouble());
            words.push_back({xml.readElementText(), QRectF(topLeft, bottomRight)});
        }
    }
    return words;
}

// The first word with this text, or null.
inline const Word *FindWord(const std::vector<Word> &words, const QString &text)
{
    for (const Word &word : words)
        if (word.text == text)
            return &word;
    return nullptr;
}
