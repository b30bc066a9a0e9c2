#pragma once

#include <QString>
#include <functional>

class QWidget;

// Every message box of the program goes through here, so that tests can answer them.
namespace MessageBoxes {

inline const QString Title = QStringLiteral("Vantrel Cheque Writer");

// A plain message with the program's title.
void Info(QWidget *parent, const QString &text);
// An error with the program's title.
void Error(QWidget *parent, const QString &text);
// A Yes/No question; true for Yes.
bool Question(QWidget *parent, const QString &text, const QString &title = Title);

// Tests: receives each message and question instead of a box; the answerer's result answers the
// questions. Empty functions restore the boxes.
void SetRecorder(std::function<void(const QString &text)> recorder);
void SetAnswerer(std::function<bool(const QString &text)> answerer);

} // namespace MessageBoxes
