#pragma once

#include "data/VTDataPayee.h"
#include "ui/VTFrmBase.h"

#include <QElapsedTimer>

#include <memory>

class QFileDialog;

namespace Ui {
class TfrmDlgImport;
}

// Imports payees from a tab-separated file and shows the result line by line.
class TfrmDlgImport : public TfrmVTBaseDlg
{
    Q_OBJECT

public:
    // importPageUrl: the web page with instructions for preparing an import file.
    TfrmDlgImport(TdmPayee &payees, const QString &importPageUrl, QWidget *parent = nullptr);
    ~TfrmDlgImport() override;

    // Clears the path and the result, then shows the dialog modally.
    void Execute();

    // While an import runs, Escape, the window's close button and Cancel stop it instead of
    // closing the dialog, so that its summary is seen.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void btnOpenClick();
    void btnImportClick();
    void btnCloseClick();
    void SetRunning(bool running);
    // Keeps the counts, shows them now and then and lets the window and the Cancel button work;
    // false once Cancel was pressed.
    bool ShowProgress(const ImportProgress &progress);
    void ShowCounts();
    void lblWebClick();
    void PlaceLink();

    std::unique_ptr<Ui::TfrmDlgImport> ui;
    QFileDialog *OpenDialog1;
    TdmPayee &FPayees;
    QString FImportPageUrl;
    bool FRunning = false;
    bool FStopAsked = false;
    QElapsedTimer FSinceShown;
    ImportProgress FProgress;
};
