#pragma once

#include "cli/CliArgs.h"
#include "data/VTDataListBase.h"
#include "data/VTDataMain.h"

#include <QTextStream>
#include <memory>

extern const CommandSyntax DbSyntax;
extern const CommandSyntax PayeesSyntax;
extern const CommandSyntax OptionsSyntax;

int RunDb(const ParsedArgs &args, QTextStream &out, QTextStream &err);
int RunPayees(const ParsedArgs &args, QTextStream &out, QTextStream &err);
int RunOptions(const ParsedArgs &args, QTextStream &out, QTextStream &err);

// Messages of the data store: collected, and printed by the command that caused them.
class CollectedMessages : public DataMessages
{
public:
    void ShowMessage(const QString &text) override { Lines.append(text); }
    QStringList Lines;
};

// The data file, opened (created or upgraded) as the program opens it.
struct Store
{
    TdmMain main;
    CollectedMessages messages;
};

// Opens the data store; null, with the reason on err, when it cannot be opened; status is then the
// exit status to use (3: the file is newer than this program).
std::unique_ptr<Store> OpenStore(QTextStream &err, const char *command, int &status);

// Adds the names that the payee list lacks (duplicates skipped) to the open store and says how
// many on out.
void AddNewPayees(Store &store, const QStringList &names, QTextStream &out, QTextStream &err,
                  const char *command);
