#include "ui/MessageBoxes.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>

namespace {

std::function<void(const QString &)> &Recorder()
{
    static std::function<void(const QString &)> recorder;
    return recorder;
}

std::function<bool(const QString &)> &Answerer()
{
    static std::function<bool(const QString &)> answerer;
    return answerer;
}

// The title in the bold face window managers draw it in, with the window's icon and three
// buttons beside it, each about as wide as the bar is high.
int TitleBarWidth(const QString &title)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 4 * metrics.height();
}

// Texts are shown as written: one that came from outside (a server's answer, a file) and looks
// like markup must not turn into links or pictures.
QMessageBox::StandardButton Show(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                 const QString &text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    // Qt sizes a box by its text and buttons; a window manager cuts the title of a narrower box
    // short. A row across the box's grid keeps it as wide as its title bar needs.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        const QMargins margins = grid->contentsMargins();
        grid->addItem(new QSpacerItem(TitleBarWidth(title) - margins.left() - margins.right(), 0),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

void MessageBoxes::Info(QWidget *parent, const QString &text)
{
    if (Recorder())
        return Recorder()(text);
    Show(parent, QMessageBox::Information, Title, text, QMessageBox::Ok);
}

void MessageBoxes::Error(QWidget *parent, const QString &text)
{
    if (Recorder())
        return Recorder()(text);
    Show(parent, QMessageBox::Critical, Title, text, QMessageBox::Ok);
}

bool MessageBoxes::Question(QWidget *parent, const QString &text, const QString &title)
{
    if (Answerer())
        return Answerer()(text);
    return Show(parent, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void MessageBoxes::SetRecorder(std::function<void(const QString &)> recorder)
{
    Recorder() = std::move(recorder);
}

void MessageBoxes::SetAnswerer(std::function<bool(const QString &)> answerer)
{
    Answerer() = std::move(answerer);
}
