#pragma once

#include "ModalDialogs.h"
#include "data/DataStoreFixture.h"
#include "data/VTDataAddress.h"
#include "data/VTDataEnvelope.h"
#include "data/VTDataPayee.h"
#include "ui/DataMessagesUi.h"
#include "ui/MessageBoxes.h"

#include <QStringList>
#include <gtest/gtest.h>

// Windows over a data file of their own: a new file, the three list modules, message boxes
// recorded instead of shown, and no dialog wait left unanswered at the end.
class UiDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        main.DataModuleCreate();
        MessageBoxes::SetRecorder([this](const QString &text) { messages.append(text); });
    }
    void TearDown() override
    {
        MessageBoxes::SetRecorder({});
        // A dialog that never showed left its wait behind: the handler's checks did not run.
        FailOnPendingWaits();
    }

    TempDataFolder folder;
    TdmMain main;
    DataMessagesUi dataMessages;
    TdmPayee payees{main, dataMessages};
    TdmAddress addresses{main, dataMessages};
    TdmEnvelope envelopes{main, dataMessages};
    QStringList messages; // the message boxes' texts, in order
};
