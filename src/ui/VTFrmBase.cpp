#include "ui/VTFrmBase.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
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

namespace {

// Draws the line along the top of a bar, over its white and across whatever width it has.
class TopLine : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *bar = static_cast<QWidget *>(watched);
            QPainter painter(bar);
            painter.setPen(QColor(0xa0, 0xa0, 0xa0));
            painter.drawLine(0, 0, bar->width() - 1, 0);
        }
        return false;
    }
};

} // namespace

TfrmVTBase::TfrmVTBase(QWidget *parent) : QDialog(parent)
{
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

TfrmVTBaseDlg::TfrmVTBaseDlg(QWidget *parent) : TfrmVTBase(parent), FButtonBar(nullptr)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
}

void TfrmVTBaseDlg::FinishForm(QWidget *buttonBar)
{
    FButtonBar = buttonBar;
    if (!layout())
        setFixedSize(size());
    // White through the palette, not a style sheet: under a style sheet the buttons would no longer
    // take the bar's palette, and a button drawn on white has a lighter rim than on grey.
    buttonBar->setAutoFillBackground(true);
    QPalette bar = buttonBar->palette();
    bar.setColor(QPalette::Window, Qt::white);
    buttonBar->setPalette(bar);
    buttonBar->installEventFilter(new TopLine(buttonBar));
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
