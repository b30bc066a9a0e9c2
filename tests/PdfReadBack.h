#pragma once

// Reads a PDF back with poppler's tools, as a reader of the file would see it: its pages with
// their sizes and words, its text, its page count.

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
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

// Every page with its size and its words, as `pdftotext -bbox` sees them.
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

// Every word of every page, in reading order.
inline std::vector<Word> Words(const QString &pdf)
{
    std::vector<Word> words;
    for (PdfPage &page : PdfPages(pdf))
        words.insert(words.end(), page.words.begin(), page.words.end());
    return words;
}

// The page's words as lines, as a reader sees them: words whose middles lie within half a word's
// height of each other make one line, left to right; the lines top to bottom.
inline QStringList PageLines(PdfPage page)
{
    std::vector<Word> &words = page.words;
    std::sort(words.begin(), words.end(),
              [](const Word &a, const Word &b) { return a.box.center().y() < b.box.center().y(); });
    QStringList lines;
    for (size_t first = 0; first < words.size();) {
        size_t end = first + 1;
        while (end < words.size() &&
               words[end].box.center().y() - words[first].box.center().y() < words[first].box.height() / 2)
            ++end;
        std::sort(words.begin() + long(first), words.begin() + long(end),
                  [](const Word &a, const Word &b) { return a.box.left() < b.box.left(); });
        QStringList line;
        for (size_t i = first; i < end; ++i)
            line.append(words[i].text);
        lines.append(line.join(QLatin1Char(' ')));
        first = end;
    }
    return lines;
}

// The lines of every page, one page after another.
inline QStringList PdfLines(const QString &pdf)
{
    QStringList lines;
    for (const PdfPage &page : PdfPages(pdf))
        lines += PageLines(page);
    return lines;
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

// The page count that pdfinfo reports; -1 when it cannot read the file.
inline int PdfPageCount(const QString &pdf)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(RunTool(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}
