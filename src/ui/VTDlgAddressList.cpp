#include "ui/VTDlgAddressList.h"

#include "data/VTDataAddress.h"
#include "ui/VTDlgAddress.h"

TfrmDlgAddressList::TfrmDlgAddressList(TdmAddress &addresses, QWidget *parent)
    : TfrmDlgListBase(addresses, parent), FAddresses(addresses)
{
    FormCreate(tr("Select Address"), tr("<No Address Found>"));
}

void TfrmDlgAddressList::AddItem()
{
    // The editor is gone before the list shows what it added.
    const QString name = TfrmDlgAddress(FAddresses, this).Execute(SearchText());
    ShowAdded(name);
}
