#pragma once

#include "cheque/VTDataReportBase.h"
#include "options/NewDatabaseOptions.h"
#include "options/VTOptions.h"

// The cheque most tests print: options of a new database, 5 March 2024, "Ramesh Kumar",
// 1,20,500.50, printed to the given target.
inline void PrepareSampleCheque(TVTOptions &options, TdmReportBase &report, ReportOutputTarget &target)
{
    ApplyNewDatabaseOptions(options);
    report.SetOutput(&target);
    report.SetChequeDate(DateTimeFromDate(QDate(2024, 3, 5)));
    report.SetPayee(QStringLiteral("Ramesh Kumar"));
    report.Amount = MoneyFromUnits(120500) + 5000;
}
