#include "ui/VTDlgAddressList.h"

#include "data/VTDataAddress.h"
#include "ui/VTDlgAddress.h"

#include <QLineEdit>
#include <QPushButton>

TfrmDlgAddressList::TfrmDlgAddressList(TdmAddress &addresss, QWidget *parent)
    : TfrmDlgListBase(addresss, parent), FAddresss(addresss)
{
    setWindowTitle(QStringLiteral("Select Address"));
    FAddresss.Open();
    FormCreate(QStringLiteral("<No Address Found>"));
}

QString TfrmDlgAddressList::Execute()
{
    ClearFilter();
    RefreshList();
    QString name;
    if (exec() == QDialog::Accepted)
        name = FAddresss.GetName();
    ClearFilter();
    return name;
}

void TfrmDlgAddressList::AddItem()
{
    QString name;
    {
        TfrmDlgAddress editor(FAddresss, this);
        name = editor.Execute(SearchText());
    }
    if (!name.isEmpty()) {
        // The text change refreshes the list; refresh again for a name equal to the old text.
        edTarget->setText(name);
        RefreshList();
        LocateName(name);
    }
}

