/*
 * Turns texts into cells and lines of a comma-separated file. CsvLine passes each cell through
 * CsvCell and ends the line with CR LF.
 */
#include "common/CsvCell.h"

QString CsvCell(const QString &text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    QString cell = text;
    // The apostrophe goes on before the quoting check, so it ends up inside the quotes. For
    // example, -1,5 becomes "'-1,5".
    if (!cell.isEmpty() && formulaStarts.contains(cell.front()))
        cell.prepend(QLatin1Char('\''));
    const bool quoted = cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"')) ||
                        cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r'));
    if (!quoted)
        return cell;
    cell.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

QString CsvLine(const QStringList &cells)
{
    QStringList line;
    line.reserve(cells.size());
    for (const QString &cell : cells)
        line.append(CsvCell(cell));
    return line.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}
