#pragma once

#include "data/VTDataListBase.h"

class QWidget;

// The data store's messages to the user as message boxes of the desktop program.
class DataMessagesUi : public DataMessages
{
public:
    explicit DataMessagesUi(QWidget *parent = nullptr) : FParent(parent) {}
    void ShowMessage(const QString &text) override;

private:
    QWidget *FParent;
};
