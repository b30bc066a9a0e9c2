/*
 * Declares the address editor, which adds to the TdmAddress list passed to its constructor.
 */
#pragma once

#include "ui/ListItemEditor.h"

#include <memory>

class TdmAddress;

namespace Ui {
class TfrmDlgAddress;
}

// Adds a named envelope address.
class TfrmDlgAddress : public ListItemEditor
{
    Q_OBJECT

public:
    explicit TfrmDlgAddress(TdmAddress &addresses, QWidget *parent = nullptr);
    ~TfrmDlgAddress() override;

private:
    void btnOKClick();

    std::unique_ptr<Ui::TfrmDlgAddress> ui;
    // Held by reference, not owned, so the list must outlive the dialog.
    TdmAddress &FAddresses;
};
