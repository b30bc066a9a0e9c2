#pragma once

#include "cli/CliArgs.h"

#include <QTextStream>
#include <memory>

class TVTOptions;

extern const CommandSyntax DbSyntax;
extern const CommandSyntax PayeesSyntax;
extern const CommandSyntax OptionsSyntax;

int RunDb(const ParsedArgs &args, QTextStream &out, QTextStream &err);
int RunPayees(const ParsedArgs &args, QTextStream &out, QTextStream &err);
int RunOptions(const ParsedArgs &args, QTextStream &out, QTextStream &err);

// Fills the options record from the data store, creating or upgrading the file as the program
// does. False, with the reason on err, when the store cannot be opened; status is then the exit
// status to use.
bool LoadStoredOptions(TVTOptions &options, QTextStream &err, const char *command, int &status);

// Adds the names that the payee list lacks (duplicates skipped) and says how many on out. False,
// with the reason on err, when the store cannot be opened; status is then the exit status to use.
bool AddNewPayees(const QStringList &names, QTextStream &out, QTextStream &err, const char *command,
                  int &status);
