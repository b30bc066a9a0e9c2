#pragma once

#include "../data/DataStoreFixture.h"
#include "cheque/VTDataReportIN.h"
#include "data/VTDataOptions.h"
#include "data/VTDataPayee.h"
#include "options/VTOptions.h"

// The modules the program's windows work on, as the program wires them, over a data file of the
// test's own; the data store's messages are recorded.
struct ProgramModules
{
    // Creates the data file and reads the options and the payee list.
    void Open()
    {
        main.DataModuleCreate();
        options.Open();
        payees.Open();
    }

    TempDataFolder folder;
    TdmMain main;
    RecordingMessages messages;
    TVTOptions record;
    TdmOptions options{main, record};
    TdmPayee payees{main, messages};
    TdmReportIN report{record};
};
