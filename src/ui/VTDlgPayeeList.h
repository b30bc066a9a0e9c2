#pragma once

#include "ui/VTDlgListBase.h"

#include <memory>

class TdmPayee;

namespace Ui {
class TfrmDlgPayeeList;
}

// Picks a payee; a name that matches nothing is added straight from the search box.
class TfrmDlgPayeeList : public TfrmDlgListBase
{
    Q_OBJECT

public:
    // importPageUrl: the web page with instructions for import files, shown by the import dialog.
    TfrmDlgPayeeList(TdmPayee &payees, const QString &importPageUrl, QWidget *parent = nullptr);
    ~TfrmDlgPayeeList() override;

    // Runs the dialog; the chosen payee, or empty when it was closed without a choice. It opens
    // with "&Select" even on an empty list, so that Enter there closes it with no name.
    QString Execute() { return ExecuteList(false); }

protected:
    void AddItem() override;
    QString GetKeyFieldName() override { return QStringLiteral("CCP_NAME"); }

private:
    void btnImportClick();

    std::unique_ptr<Ui::TfrmDlgPayeeList> ui;
    TdmPayee &FPayees;
    QString FImportPageUrl;
};
