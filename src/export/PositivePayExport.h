#pragma once

#include "data/Account.h"
#include "data/PositivePay.h"

#include <QString>
#include <optional>

class TdmMain;

enum class PositivePayFormat
{
    Csv,
    Xlsx,
};

// The format the file name's extension asks for (.csv or .xlsx, in any letter case); none for
// any other.
std::optional<PositivePayFormat> PositivePayFormatOf(const QString &fileName);

// Why the report cannot go to that file: an extension of neither format, or a file of that name
// exists already (a report not yet sent to the bank must never be overwritten); empty when it can.
QString PositivePayFileProblem(const QString &fileName);

// Writes the account's cheques of the selection into a new file of that name, in the format its
// extension asks for, and marks them as reported; the number of cheques. None to report: no file
// and nothing marked, 0. An Error, with no file and nothing marked, when the report cannot be made.
//
// The file and the marks appear together or not at all. Everything runs in one transaction: the
// cheques are selected, the file is written under a temporary name beside the target and flushed
// to disk, the cheques are marked, the file takes its name (never replacing another), and only
// then does the transaction commit. A kill at any moment leaves one of:
//  - before the file has its name: no file (perhaps a "NAME.XXXXXX.tmp" leftover), nothing marked,
//    since the engine undoes a transaction that never committed;
//  - between the name and the commit: the whole file, nothing marked, so the next report holds
//    these cheques again: a cheque may be reported twice, never not at all;
//  - after the commit: the whole file and every cheque of it marked.
// A commit that fails after the file took its name removes the file again.
int ExportPositivePay(TdmMain &main, const Account &account, const PositivePaySelection &selection,
                      const QString &fileName, bool full);
