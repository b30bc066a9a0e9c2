#include "ui/VTDlgAbout.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int ClientWidth = 409;
constexpr int ClientHeight = 161;
} // namespace

TfrmDlgAbout::TfrmDlgAbout(QWidget *parent)
    : TfrmVTBaseDlg(ClientWidth, ClientHeight, parent), lblCopyright(new QLabel(this)),
      lblReserved(new QLabel(this)), lblProduct(new QLabel(this)),
      btnOK(new QPushButton(tr("&OK"), ButtonBar()))
{
    setWindowTitle(tr("About Vantrel Cheque Writer"));
    SetBodyColor(LightBlue());

    // Translatable strings, so that a translation needs no code change.
    lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
    lblCopyright->setText(tr("Copyright © 2025 Vantrel Software."));
    lblCopyright->setGeometry(16, 16, ClientWidth - 32, 18);
    lblReserved->setObjectName(QStringLiteral("lblReserved"));
    lblReserved->setText(tr("All rights reserved."));
    lblReserved->setGeometry(16, 36, ClientWidth - 32, 18);
    lblProduct->setObjectName(QStringLiteral("lblProduct"));
    lblProduct->setText(ProductText());
    lblProduct->setGeometry(16, 76, ClientWidth - 32, 18);

    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(ClientWidth - (75 + 8), (ButtonBarHeight - 25) / 2 + 1, 75, 25);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

QString TfrmDlgAbout::ProductText()
{
    const QString version = QCoreApplication::applicationVersion();
    // Without a version (a host that never set one) the name stands alone, without a dangling space.
    if (version.isEmpty())
        return tr("Vantrel ® Cheque Writer");
    return tr("Vantrel ® Cheque Writer %1").arg(version);
}
