/*
 * Each message from the data store opens an information box over the parent given at construction.
 */
#include "ui/DataMessagesUi.h"

#include "ui/MessageBoxes.h"

void DataMessagesUi::ShowMessage(const QString &text)
{
    MessageBoxes::Info(FParent, text);
}
