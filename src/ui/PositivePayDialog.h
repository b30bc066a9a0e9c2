#pragma once

#include "data/Account.h"
#include "data/PositivePay.h"
#include "ui/VTFrmBase.h"

#include <memory>

class QFileDialog;
class TdmMain;

namespace Ui {
class PositivePayDialog;
}

// Writes the Positive Pay report of one account: which cheque dates, every cheque or only those
// due, the full columns, the format and a new file. It shows how many cheques the report will hold
// before anything is written; Export writes the file and marks the cheques together
// (ExportPositivePay) and says how many it reported, or that none was due.
class PositivePayDialog : public TfrmVTBaseDlg
{
    Q_OBJECT

public:
    PositivePayDialog(TdmMain &main, const Account &account, QWidget *parent = nullptr);
    ~PositivePayDialog() override;

private:
    PositivePaySelection Selection() const;
    // The extension of the format chosen: "csv" or "xlsx".
    QString Extension() const;
    void FormatChanged();
    void FileEdited();
    void BrowseClicked();
    void ShowCount();
    void ExportClicked();
    // Says what is wrong and puts the caret in the field.
    void Refuse(const QString &problem, QWidget *field);

    std::unique_ptr<Ui::PositivePayDialog> ui;
    QFileDialog *saveDialog;
    TdmMain &dataMain;
    const Account account;
};
