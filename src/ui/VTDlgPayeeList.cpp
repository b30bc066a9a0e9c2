#include "ui/VTDlgPayeeList.h"

#include "ui_VTDlgPayeeList.h"

#include "data/VTDataPayee.h"
#include "ui/MessageBoxes.h"
#include "ui/VTDlgImport.h"

#include <QLineEdit>
#include <QPointer>

TfrmDlgPayeeList::TfrmDlgPayeeList(TdmPayee &payees, const QString &importPageUrl, QWidget *parent)
    : TfrmDlgListBase(payees, parent), ui(std::make_unique<Ui::TfrmDlgPayeeList>()), FPayees(payees),
      FImportPageUrl(importPageUrl)
{
    ui->setupUi(ButtonBar());
    AddToTabOrder(ui->btnImport);
    connect(ui->btnImport, &QPushButton::clicked, this, &TfrmDlgPayeeList::btnImportClick);
    SearchBox().setMaxLength(TdmPayee::MaxNameLength);
    FormCreate(tr("Select Payee"), tr("<No Payee Found>"));
}

TfrmDlgPayeeList::~TfrmDlgPayeeList() = default;

void TfrmDlgPayeeList::AddItem()
{
    QLineEdit &search = SearchBox();
    const QString name = SearchText();
    if (name.isEmpty()) {
        MessageBoxes::Info(this, tr("Please enter a Payee name."));
        search.selectAll();
        search.setFocus();
        return;
    }
    FPayees.Add(name);
    search.clear();
    // The whole list is back; keep the new (or the existing) payee highlighted for Enter.
    LocateName(name);
    search.setFocus();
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
