/*
 * Shows the data layer's messages as information boxes over FParent.
 */
#include "ui/VTDataMessagesUi.h"

#include "ui/VTMessages.h"

void TDataMessagesUi::ShowMessage(const QString &text)
{
    VTMessages::Info(FParent, text);
}
