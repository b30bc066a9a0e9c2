#include "ui/VTDlgProgress.h"

#include "ui_VTDlgProgress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>

TfrmDlgProgress::TfrmDlgProgress(QWidget *parent)
    : TfrmVTBase(parent), ui(std::make_unique<Ui::TfrmDlgProgress>())
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    ui->setupUi(this);
    setFixedSize(size());
}

TfrmDlgProgress::~TfrmDlgProgress() = default;

void TfrmDlgProgress::Setup(const QString &message, int maximum)
{
    ui->lblMsg->setText(message);
    ui->pbMain->setRange(0, maximum);
    ui->pbMain->setValue(0);
    FStep = 1;
}

void TfrmDlgProgress::Step()
{
    // A bar that is already full stays full: more steps than announced do not start it over.
    ui->pbMain->setValue(std::min(ui->pbMain->value() + FStep, ui->pbMain->maximum()));
    ui->pbMain->repaint();
    repaint();
}

void TfrmDlgProgress::showEvent(QShowEvent *event)
{
    CentreOnScreen(*this);
    TfrmVTBase::showEvent(event);
}

ProgressWindow::~ProgressWindow()
{
    CloseProgress();
}

void ProgressWindow::ShowProgress(int steps, const QString &message)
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

void ProgressWindow::StepProgress()
{
    if (FWindow)
        FWindow->Step();
}

void ProgressWindow::CloseProgress()
{
    if (!FWindow)
        return;
    FWindow->close();
    FWindow.reset();
}
