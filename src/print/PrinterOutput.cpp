#include "print/PrinterOutput.h"

#include "cheque/report/ReportOutput.h"

#include <QPrinter>

void PreparePrinter(const ReportTemplate &report, QPrinter &printer)
{
    printer.setFullPage(true);
    printer.setDocName(report.Name);
    printer.setCreator(QStringLiteral("Vantrel Cheque Writer"));
    // Size and orientation in one call: set one after the other they are unreliable with CUPS.
    if (!printer.setPageLayout(PageLayoutOf(report.Page)))
        throw ReportError(QStringLiteral("The printer %1 does not take the page size of %2.")
                              .arg(printer.printerName(), report.Name));
}

void PrintReport(const ReportTemplate &report, QPrinter &printer)
{
    PreparePrinter(report, printer);
    if (!printer.isValid())
        throw ReportError(QStringLiteral("The printer %1 cannot be used.").arg(printer.printerName()));
    RenderReport(report, printer);
}
