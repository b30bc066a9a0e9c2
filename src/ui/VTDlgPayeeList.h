#pragma once

#include "ui/VTDlgListBase.h"

class TdmPayee;

// Picks a payee; a name that matches nothing is added straight from the search box.
class TfrmDlgPayeeList : public TfrmDlgListBase
{
    Q_OBJECT

public:
    // importPageUrl: the web page with instructions for import files, shown by the import dialog.
    TfrmDlgPayeeList(TdmPayee &payees, const QString &importPageUrl, QWidget *parent = nullptr);

    // Runs the dialog; the chosen payee, or empty when it was closed without a choice.
    QString Execute();

    QPushButton *btnImport;

protected:
    void AddItem() override;
    QString GetKeyFieldName() override { return QStringLiteral("CCP_NAME"); }

private:
    void btnImportClick();

    TdmPayee &FPayees;
    QString FImportPageUrl;
};
