#include "ui/ClearingDateDialog.h"

#include "ui_ClearingDateDialog.h"

// Shows the given text about the cheques and asks for a date, starting at today with the focus in
// the date box; Date reads the box, so call it after exec.
ClearingDateDialog::ClearingDateDialog(const QString &cheques, QWidget *parent)
    : TfrmVTBaseDlg(parent), ui(std::make_unique<Ui::ClearingDateDialog>())
{
    ui->setupUi(this);
    FinishForm(ui->buttonBar);
    ui->chequesLabel->setText(cheques);
    ui->clearingDate->setDate(QDate::currentDate());
    ui->clearingDate->setFocus();
}

ClearingDateDialog::~ClearingDateDialog() = default;

QDate ClearingDateDialog::Date() const
{
    return ui->clearingDate->date();
}
