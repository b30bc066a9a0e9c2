#include "ui/VTDlgAddressList.h"

#include "data/VTDataAddress.h"
#include "ui/VTDlgAddress.h"

#include <QLineEdit>
#include <QPushButton>

TfrmDlgAddressList::TfrmDlgAddressList(TdmAddress &addresss, QWidget *parent)
    : TfrmDlgListBase(addresss, parent), FAddresses(addresss)
{
    setWindowTitle(QStringLiteral("Select Address"));
    FAddresses.Open();
    FormCreate(QStringLiteral("<No Address Found>"));
}

QString TfrmDlgAddressList::Execute()
{
    ClearFilter();
    RefreshList();
    QString name;
    if (exec() == QDialog::Accepted)
        name = FAddresses.GetName();
    ClearFilter();
    return name;
}

void TfrmDlgAddressList::AddItem()
{
    QString name;
    {
        TfrmDlgAddress editor(FAddresses, this);
        name = editor.Execute(SearchText());
    }
    if (!name.isEmpty()) {
        // The text change refreshes the list; refresh again for a name equal to the old text.
        edTarget->setText(name);
        RefreshList();
        LocateName(name);
    }
}

