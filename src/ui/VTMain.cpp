#include "ui/VTMain.h"

#include <QApplication>

TfrmMain::TfrmMain(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QApplication::applicationName());
    resize(640, 360);
}
