/*
 * Routes information, error and yes/no messages either to hooks set by tests or to Qt message
 * boxes. Info and Error go to the recorder and Question goes to the answerer, but only while that
 * hook is set. Each hook is a function-local static, so it exists on first use and keeps its value
 * until it is replaced.
 */
#include "ui/VTMessages.h"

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

} // namespace

void VTMessages::Info(QWidget *parent, const QString &text)
{
    if (Recorder())
        return Recorder()(text);
    QMessageBox::information(parent, Title, text);
}

void VTMessages::Error(QWidget *parent, const QString &text)
{
    if (Recorder())
        return Recorder()(text);
    QMessageBox::critical(parent, Title, text);
}

bool VTMessages::Question(QWidget *parent, const QString &text, const QString &title)
{
    if (Answerer())
        return Answerer()(text);
    // The question shows the title it is given, not the program's Title. Only Yes counts as
    // agreement, so closing the box answers no.
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void VTMessages::SetRecorder(std::function<void(const QString &)> recorder) { Recorder() = std::move(recorder); }

void VTMessages::SetAnswerer(std::function<bool(const QString &)> answerer) { Answerer() = std::move(answerer); }
