#include "ui/VTMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel Cheque Writer"));
    QApplication::setOrganizationName(QStringLiteral("Vantrel"));

    TfrmMain frmMain;
    frmMain.show();
    return app.exec();
}
