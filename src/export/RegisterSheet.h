#pragma once

#include "data/RegisterRow.h"
#include "export/Sheet.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

// The columns of a register list, as vtcheque register list and the register window's CSV export
// write them: account, date, leaf (DEPOSIT or WITHDRAWAL for those), payee, amount, crossing,
// status, clearing date, Positive Pay export time, remark.
extern const QStringList RegisterColumns;

// The crossing a cheque row was printed with, as the cheque window names it; empty for a deposit,
// a withdrawal or a crossing the program does not know.
QString CrossingCaption(const RegisterRow &row);

// The row's cells in RegisterColumns, its status as on the day today; dates as YYYY-MM-DD, the
// amount with two decimals and no grouping.
QStringList RegisterCells(const RegisterRow &row, const QString &accountNumber, const QDate &today);

// The rows as a sheet with RegisterColumns for headings; accountNumbers names each row's account.
Sheet RegisterSheet(const QVector<RegisterRow> &rows, const QHash<int64_t, QString> &accountNumbers,
                    const QDate &today);
