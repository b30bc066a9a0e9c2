/*
 * Sets each option in the record from its seed text, read through the option table.
 */
#include "options/NewDatabaseOptions.h"

#include "options/OptionTable.h"
#include "options/VTOptions.h"

void ApplyNewDatabaseOptions(TVTOptions &options)
{
    for (const StoredOption &option : OptionTable())
        option.toRecord(options, option.Read(QString::fromLatin1(option.seed)));
}
