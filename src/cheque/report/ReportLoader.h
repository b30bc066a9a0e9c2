#pragma once

#include "cheque/report/ReportModel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reads a template from its JSON text. A malformed document, a missing or mistyped field, a
// duplicate element name or an absent required element throws ReportError naming the template
// and what is wrong; nothing half-loaded is returned.
std::unique_ptr<ReportTemplate> LoadReport(const QByteArray &json, const QString &templateName,
                                           const QStringList &requiredElements = {});

// Reads a template from a file or a resource path (":/templates/frxrptAxisBank.json").
std::unique_ptr<ReportTemplate> LoadReportFile(const QString &path, const QString &templateName,
                                               const QStringList &requiredElements = {});

// Throws ReportError when the report lacks one of the named elements.
void RequireElements(const ReportTemplate &report, const QStringList &names);
