#pragma once

#include <QList>
#include <QString>
#include <cstdint>

class TdmMain;

// A new value for one row of VT_CW_SYSTEM.
struct SystemRow
{
    int32_t key;   // CCS_ENUM
    QString value; // CCS_VALUE
    QString name;  // what the row holds, for messages: "The option PayeeRTL"
};

// Writes every row in one transaction and commits: all of them or none. Another program writing
// the same rows at the same moment makes it start again after a short wait. Throws DataError,
// with nothing stored, when a key has no row or the file refuses a value. Runs in the transaction
// of TdmMain like every operation: started when none is active, ended here.
void WriteSystemRows(TdmMain &main, const QList<SystemRow> &rows);
