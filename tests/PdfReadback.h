#pragma once

// A PDF read back with poppler's tools, as a reader of the file would see it.

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <vector>

struct Word
{
    QString text;
    QRectF box; // points, from the page's top-left corner
};

struct PdfPage
{
    QSizeF size; // points
    std::vector<Word> words;

    // The words in reading order, separated by blanks.
    QString Text() const
    {
        QStringList texts;
        for (const Word &word : words)
            texts.append(word.text);
        return texts.join(QLatin1Char(' '));
    }
};

// What the tool writes on standard output; empty when it fails.
inline QString RunTool(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Every page with its size and its words (pdftotext -bbox).
inline std::vector<PdfPage> PdfPages(const QString &pdf)
{
    std::vector<PdfPage> pages;
    QXmlStreamReader xml(
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            pages.push_back({QSizeF(a.value(QLatin1String("width")).toDouble(),
                                    a.value(QLatin1String("height")).toDouble()),
                             {}});
        } else if (xml.name() == QLatin1String("word") && !pages.empty()) {
            const QPointF topLeft(a.value(QLatin1String("xMin")).toDouble(),
                                  a.value(QLatin1String("yMin")).toDouble());
            const QPointF bottomRight(a.value(QLatin1String("xMax")).toDouble(),
                                      a.value(QLatin1String("yMax")).toDouble());
            pages.back().words.push_back({xml.readElementText(), QRectF(topLeft, bottomRight)});
        }
    }
    return pages;
}

// The words of a one-page PDF (or of its first page).
inline std::vector<Word> Words(const QString &pdf)
{
    std::vector<PdfPage> pages = PdfPages(pdf);
    return pages.empty() ? std::vector<Word>() : std::move(pages.front().words);
}

// The page count that pdfinfo reports; -1 when it cannot read the file.
inline int PdfPageCount(const QString &pdf)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(RunTool(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}
