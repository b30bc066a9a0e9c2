#include "ui/VTFrmBase.h"

#include <QEvent>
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

namespace {

// The bar's top line, as wide as the bar also when a laid-out dialog is resized.
class BarLine : public QFrame
{
public:
    explicit BarLine(QWidget *bar) : QFrame(bar)
    {
        setFrameShape(QFrame::HLine);
        setStyleSheet(QStringLiteral("color: #a0a0a0; background: #a0a0a0;"));
        setGeometry(0, 0, bar->width(), 1);
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            resize(parentWidget()->width(), 1);
        return false;
    }
};

} // namespace

void TfrmVTBaseDlg::FinishForm(QWidget *buttonBar)
{
    FButtonBar = buttonBar;
    if (!layout())
        setFixedSize(size());
    // White through the palette rather than a style sheet: the buttons on the bar inherit it and
    // draw their edges against white, as on the bars drawn in code.
    buttonBar->setAutoFillBackground(true);
    QPalette bar = buttonBar->palette();
    bar.setColor(QPalette::Window, Qt::white);
    buttonBar->setPalette(bar);
    new BarLine(buttonBar);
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
