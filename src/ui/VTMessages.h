#pragma once

#include <QString>
#include <functional>

class QWidget;

// Every message box of the program goes through here, so that tests can answer them.
namespace VTMessages {

// Shows an error with the program's title.
void Error(QWidget *parent, const QString &text);

// Tests: receives each message instead of a box; an empty function restores the boxes.
void SetRecorder(std::function<void(const QString &text)> recorder);

} // namespace VTMessages
