#pragma once

#include "ui/VTFrmBase.h"

class QFileDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TdmPayee;

// Imports payees from a tab-separated file and shows the result line by line.
class TfrmDlgImport : public TfrmVTBaseDlg
{
    Q_OBJECT

public:
    // importPageUrl: the web page with instructions for preparing an import file.
    TfrmDlgImport(TdmPayee &payees, const QString &importPageUrl, QWidget *parent = nullptr);

    // Clears the path and the result, then shows the dialog modally.
    void Execute();

    QLabel *Label1;
    QLineEdit *edPath;
    QPushButton *btnOpen;
    QLabel *Label2;
    QLabel *lblWeb;
    QPlainTextEdit *mmResult;
    QPushButton *btnImport;
    QPushButton *btnClose;
    QFileDialog *OpenDialog1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void btnOpenClick();
    void btnImportClick();
    void lblWebClick();
    void PlaceLink();

    TdmPayee &FPayees;
    QString FImportPageUrl;
};
