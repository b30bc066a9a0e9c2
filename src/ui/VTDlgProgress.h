#pragma once

#include "data/VTDataMain.h"
#include "ui/VTFrmBase.h"

#include <memory>

namespace Ui {
class TfrmDlgProgress;
}

// The borderless window that shows how far a long run has got, such as setting up or upgrading
// the data file at start-up.
class TfrmDlgProgress : public TfrmVTBase
{
    Q_OBJECT

public:
    explicit TfrmDlgProgress(QWidget *parent = nullptr);
    ~TfrmDlgProgress() override;

    // Message, bar maximum; the bar starts empty and steps by one.
    void Setup(const QString &message, int maximum);
    // Advances the bar by its step and paints at once, while the caller keeps the thread busy.
    void Step();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TfrmDlgProgress> ui;
    int FStep = 1;
};

// The desktop program's progress: one window at a time, created by ShowProgress and freed by
// CloseProgress.
class ProgressWindow : public ProgressSink
{
public:
    ProgressWindow() = default;
    ~ProgressWindow() override;
    ProgressWindow(const ProgressWindow &) = delete;
    ProgressWindow &operator=(const ProgressWindow &) = delete;

    void ShowProgress(int steps, const QString &message) override;
    void StepProgress() override;
    void CloseProgress() override;

    // The window now showing; null when none is.
    TfrmDlgProgress *Window() const { return FWindow.get(); }

private:
    std::unique_ptr<TfrmDlgProgress> FWindow;
};
