#include "ui/VTDlgPayeeList.h"

#include "data/VTDataPayee.h"
#include "ui/VTDlgImport.h"
#include "ui/VTMessages.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

TfrmDlgPayeeList::TfrmDlgPayeeList(TdmPayee &payees, const QString &importPageUrl, QWidget *parent)
    : TfrmDlgListBase(payees, parent), btnImport(new QPushButton(QStringLiteral("&Import"), ButtonBar())),
      FPayees(payees), FImportPageUrl(importPageUrl)
{
    setWindowTitle(QStringLiteral("Select Payee"));
    edTarget->setMaxLength(TdmPayee::MaxNameLength);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnImport->setGeometry(10, 9, 75, 25);
    btnImport->setAutoDefault(false);
    setTabOrder(btnImport, btnNew);
    connect(btnImport, &QPushButton::clicked, this, &TfrmDlgPayeeList::btnImportClick);
    FPayees.Open();
    FormCreate(QStringLiteral("<No Payee Found>"));
}

QString TfrmDlgPayeeList::Execute()
{
    ClearFilter();
    SyncGrid();
    QString name;
    if (exec() == QDialog::Accepted)
        name = FPayees.GetName();
    ClearFilter();
    return name;
}

void TfrmDlgPayeeList::AddItem()
{
    const QString name = SearchText();
    if (name.isEmpty()) {
        VTMessages::Info(this, QStringLiteral("Please enter a Payee name."));
        edTarget->selectAll();
        edTarget->setFocus();
        return;
    }
    FPayees.Add(name);
    edTarget->clear();
    // The whole list is back; keep the new (or the existing) payee highlighted for Enter.
    LocateName(name);
    edTarget->setFocus();
}


void TfrmDlgPayeeList::btnImportClick()
{
    // Made on first use and kept, with its last result, for as long as the payee list lives:
    // the dialog works on that list.
    static QPointer<TfrmDlgImport> import;
    static TdmPayee *importPayees = nullptr;
    if (!import || importPayees != &FPayees) {
        delete import.data();
        import = new TfrmDlgImport(FPayees, FImportPageUrl);
        importPayees = &FPayees;
        TfrmDlgImport *made = import.data();
        connect(&FPayees, &QObject::destroyed, made, [made]() { delete made; });
    }
    import->Execute();
    RefreshList();
}
