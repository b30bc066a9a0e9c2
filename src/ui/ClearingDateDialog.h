#pragma once

#include "ui/VTFrmBase.h"

#include <QDate>
#include <memory>

namespace Ui {
class ClearingDateDialog;
}

// Asks on which day the bank paid the cheques named in the text; today at first.
class ClearingDateDialog : public TfrmVTBaseDlg
{
    Q_OBJECT

public:
    explicit ClearingDateDialog(const QString &cheques, QWidget *parent = nullptr);
    ~ClearingDateDialog() override;

    QDate Date() const;

private:
    std::unique_ptr<Ui::ClearingDateDialog> ui;
};
