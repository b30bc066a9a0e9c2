#pragma once

#include "cheque/report/ReportModel.h"

class QPrinter;

// Prepares a printer for the report: full page, the page layout, the job title.
void PreparePrinter(const TReport &report, QPrinter &printer);

// Prints the report on the printer as it is set (queue, copies); throws TReportError on failure.
void PrintReport(const TReport &report, QPrinter &printer);
