#include "ui/VTMessages.h"

#include <QMessageBox>

namespace {

std::function<void(const QString &)> &Recorder()
{
    static std::function<void(const QString &)> recorder;
    return recorder;
}

} // namespace

void VTMessages::Error(QWidget *parent, const QString &text)
{
    if (Recorder()) {
        Recorder()(text);
        return;
    }
    QMessageBox::critical(parent, QStringLiteral("Vantrel Cheque Writer"), text);
}

void VTMessages::SetRecorder(std::function<void(const QString &)> recorder) { Recorder() = std::move(recorder); }
