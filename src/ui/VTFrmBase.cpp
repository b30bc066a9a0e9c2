#include "ui/VTFrmBase.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>

TfrmVTBase::TfrmVTBase(QWidget *parent) : QDialog(parent)
{
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

TfrmVTBaseDlg::TfrmVTBaseDlg(int clientWidth, int clientHeight, QWidget *parent)
    : TfrmVTBase(parent), FButtonBar(new QWidget(this))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(clientWidth, clientHeight);
    FButtonBar->setGeometry(0, clientHeight - ButtonBarHeight, clientWidth, ButtonBarHeight);
    FButtonBar->setAutoFillBackground(true);
    QPalette bar = FButtonBar->palette();
    bar.setColor(QPalette::Window, Qt::white);
    FButtonBar->setPalette(bar);
    auto *line = new QFrame(FButtonBar);
    line->setGeometry(0, 0, clientWidth, 1);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #a0a0a0; background: #a0a0a0;"));
}

void TfrmVTBaseDlg::SetBodyColor(const QColor &color)
{
    setAutoFillBackground(true);
    QPalette body = palette();
    body.setColor(QPalette::Window, color);
    setPalette(body);
}

void TfrmVTBaseDlg::showEvent(QShowEvent *event)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    TfrmVTBase::showEvent(event);
}
