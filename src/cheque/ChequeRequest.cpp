/*
 * Flattens a typed wording onto one line; CR LF is matched first, so it yields one blank.
 */
#include "cheque/ChequeRequest.h"

#include <QRegularExpression>

QString OneLineWording(const QString &typed)
{
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|[\\r\\n\\x{2028}\\x{2029}]"));
    return QString(typed).replace(lineBreak, QStringLiteral(" "));
}
