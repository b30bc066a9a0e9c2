#include "ui/VTFrmBase.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>

void CentreOnScreen(QWidget &window)
{
    // The client area is placed, not the frame: a window manager frames a window only once it
    // is shown, so a position that mixed frame and client moved a window shown again.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect client(QPoint(), window.size());
        client.moveCenter(screen->availableGeometry().center());
        window.setGeometry(client);
    }
}

TfrmVTBase::TfrmVTBase(QWidget *parent) : QDialog(parent)
{
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

TfrmVTBaseDlg::TfrmVTBaseDlg(QWidget *parent) : TfrmVTBase(parent), FButtonBar(nullptr)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void TfrmVTBaseDlg::FinishForm(QWidget *buttonBar)
{
    FButtonBar = buttonBar;
    if (!layout())
        setFixedSize(size());
    buttonBar->setAttribute(Qt::WA_StyledBackground);
    // Scoped to the bar by its name, so that the buttons on it keep their own look.
    buttonBar->setStyleSheet(QStringLiteral("#%1 { background: white; border-top: 1px solid #a0a0a0; }")
                                 .arg(buttonBar->objectName()));
}

void TfrmVTBaseDlg::FinishLightBlueForm(QWidget *buttonBar)
{
    FinishForm(buttonBar);
    SetBodyColor(LightBlue());
    SetBarButtonsGround();
}

void TfrmVTBaseDlg::SetBarButtonsGround()
{
    for (QWidget *button : FButtonBar->findChildren<QWidget *>()) {
        QPalette ground = button->palette();
        ground.setColor(QPalette::Window, Qt::white);
        button->setPalette(ground);
    }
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
    CentreOnScreen(*this);
    TfrmVTBase::showEvent(event);
}
