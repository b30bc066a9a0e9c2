#include "ui/VTDlgAddressList.h"

#include "data/VTDataAddress.h"
#include "ui/VTDlgAddress.h"

#include <QLineEdit>
#include <QPushButton>

TfrmDlgAddressList::TfrmDlgAddressList(TdmAddress &addresss, QWidget *parent)
    : TfrmDlgListBase(parent), FAddresss(addresss)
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

void TfrmDlgAddressList::DeleteItem()
{
    FAddresss.Delete();
}
void TfrmDlgAddressList::NextItem()
{
    FAddresss.Next();
}
void TfrmDlgAddressList::PriorItem()
{
    FAddresss.Prior();
}
void TfrmDlgAddressList::ApplyFilter()
{
    FAddresss.SetFilter(SearchText());
}
void TfrmDlgAddressList::ClearFilter()
{
    FAddresss.ClearFilter();
}
bool TfrmDlgAddressList::IsListEmpty()
{
    return FAddresss.IsEmpty();
}
QSortFilterProxyModel &TfrmDlgAddressList::GetDataSource()
{
    return FAddresss.dsData();
}
int TfrmDlgAddressList::CurrentItem()
{
    return FAddresss.CurrentRow();
}
void TfrmDlgAddressList::SetCurrentItem(int row)
{
    FAddresss.SetCurrentRow(row);
}
