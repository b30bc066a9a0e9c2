#include "ui/VTDlgProgress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>

TfrmDlgProgress::TfrmDlgProgress(QWidget *parent)
    : TfrmVTBase(parent), pnlMain(new QFrame(this)), lblMsg(new QLabel(pnlMain)),
      pbMain(new QProgressBar(pnlMain))
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(ClientWidth, ClientHeight);

    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlMain->setGeometry(0, 0, ClientWidth, ClientHeight);
    pnlMain->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pnlMain->setLineWidth(2);

    const int left = (ClientWidth - 208) / 2;
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setGeometry(left, 30, 208, 18);
    lblMsg->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    pbMain->setObjectName(QStringLiteral("pbMain"));
    pbMain->setGeometry(left, 58, 208, 17);
    pbMain->setTextVisible(false);
    pbMain->setRange(0, 100);
    pbMain->setValue(0);
}

void TfrmDlgProgress::Setup(const QString &message, int maximum)
{
    lblMsg->setText(message);
    pbMain->setRange(0, maximum);
    pbMain->setValue(0);
    FStep = 1;
}

void TfrmDlgProgress::Step()
{
    // A bar that is already full stays full: more steps than announced do not start it over.
    pbMain->setValue(std::min(pbMain->value() + FStep, pbMain->maximum()));
    pbMain->repaint();
    repaint();
}

void TfrmDlgProgress::showEvent(QShowEvent *event)
{
    CentreOnScreen(*this);
    TfrmVTBase::showEvent(event);
}

TProgressWindow::~TProgressWindow()
{
    CloseProgress();
}

void TProgressWindow::ShowProgress(int steps, const QString &message)
{
    // One window at a time: a window still up from an earlier run goes first.
    CloseProgress();
    FWindow = std::make_unique<TfrmDlgProgress>();
    FWindow->Setup(message, steps);
    FWindow->show();
    // The window must reach the screen before the caller blocks the thread with its work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    FWindow->repaint();
}

void TProgressWindow::StepProgress()
{
    if (FWindow)
        FWindow->Step();
}

void TProgressWindow::CloseProgress()
{
    if (!FWindow)
        return;
    FWindow->close();
    FWindow.reset();
}
