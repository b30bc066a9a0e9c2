#pragma once

// Reads a PDF back with poppler's tools: its words with their boxes, its text, its page size.

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <vector>

// What a tool wrote to standard output; empty when it failed.
inline QString RunTool(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct Word
{
    QString text;
    QRectF box; // points, from the page's top-left corner
};

// Every word of the PDF as `pdftotext -bbox` sees it, in reading order.
inline std::vector<Word> Words(const QString &pdf)
{
    std::vector<Word> words;
    QXmlStreamReader xml(
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("word")) {
            const auto a = xml.attributes();
            const QPointF topLeft(a.value(QLatin1String("xMin")).toDouble(),
                                  a.value(QLatin1String("yMin")).toDouble());
            const QPointF bottomRight(a.value(QLatin1String("xMax")).toDouble(),
                                      a.value(QLatin1String("yMax")).toDouble());
            words.push_back({xml.readElementText(), QRectF(topLeft, bottomRight)});
        }
    }
    return words;
}

// The word with this text (the given occurrence of it), or null.
inline const Word *FindWord(const std::vector<Word> &words, const QString &text, int occurrence = 0)
{
    for (const Word &word : words)
        if (word.text == text && occurrence-- == 0)
            return &word;
    return nullptr;
}

// The PDF's text as `pdftotext` lays it out.
inline QString PdfText(const QString &pdf)
{
    return RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
}

// The first page's size in points as `pdfinfo` reports it; empty when it cannot be read.
inline QSizeF PdfPageSize(const QString &pdf, QString *info = nullptr)
{
    const QString text = RunTool(QStringLiteral("pdfinfo"), {pdf});
    if (info)
        *info = text;
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(text);
    return size.hasMatch() ? QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble()) : QSizeF();
}
