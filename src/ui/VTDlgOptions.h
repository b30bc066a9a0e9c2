#pragma once

#include "ui/VTFrmBase.h"

#include <memory>

class TdmOptions;
class TVTOptions;

namespace Ui {
class TfrmDlgOptions;
}

// Where the user changes the options: printer offsets and width, feed and A4 placement, font,
// the texts around payee and amount, capitals, trailing zeros, the "And" style and the update
// check. It shows the stored values when it opens and writes every one back on OK, all in one
// transaction: when the file refuses one, none is stored, the user is told once and the dialog
// stays open. Cancel, Esc and the close box store nothing.
class TfrmDlgOptions : public TfrmVTBaseDlg
{
    Q_OBJECT

public:
    // The two placement values come from the record, since they are never stored.
    TfrmDlgOptions(TdmOptions &store, const TVTOptions &record, QWidget *parent = nullptr);
    ~TfrmDlgOptions() override;

    // Opens the dialog modally and frees it when it closes; the effect is in the store.
    static void Execute(TdmOptions &store, const TVTOptions &record, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate(const TVTOptions &record);
    void cbChequeLayoutChange();
    void cbGuideChange();
    void btnOKClick();

    std::unique_ptr<Ui::TfrmDlgOptions> ui;
    TdmOptions &FStore;
};
