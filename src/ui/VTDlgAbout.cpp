#include "ui/VTDlgAbout.h"

#include "ui_VTDlgAbout.h"

#include <QCoreApplication>

TfrmDlgAbout::TfrmDlgAbout(QWidget *parent) : TfrmVTBaseDlg(parent), ui(std::make_unique<Ui::TfrmDlgAbout>())
{
    ui->setupUi(this);
    FinishForm(ui->buttonBar);
    SetBodyColor(LightBlue());
    ui->lblProduct->setText(ProductText());
}

TfrmDlgAbout::~TfrmDlgAbout() = default;

QString TfrmDlgAbout::ProductText()
{
    const QString version = QCoreApplication::applicationVersion();
    // Without a version (a host that never set one) the name stands alone, without a dangling space.
    if (version.isEmpty())
        return tr("Vantrel ® Cheque Writer");
    return tr("Vantrel ® Cheque Writer %1").arg(version);
}
