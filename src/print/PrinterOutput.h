#pragma once

#include "cheque/report/ReportModel.h"

class QPrinter;

// Prepares a printer for the report: full page, the page layout, the job title.
void PreparePrinter(const ReportTemplate &report, QPrinter &printer);

// Prints the report on the printer as it is set (queue, copies); throws ReportError on failure.
void PrintReport(const ReportTemplate &report, QPrinter &printer);
