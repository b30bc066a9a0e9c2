#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

class QWidget;

// A file dialog kept by the window for its file button: named, so that it can be found, and set
// up to pick an existing file (AcceptOpen) or a name to write to (AcceptSave).
QFileDialog *NewFileDialog(QWidget &window, const QString &name, QFileDialog::AcceptMode mode,
                           const QString &title, const QStringList &nameFilters);

// Runs a file dialog modally: the file chosen, or empty when the user cancelled. The name
// suggestions of Qt's own dialog close with it; left alone, they stay on screen over the window
// below until the next click.
QString ChooseFile(QFileDialog &dialog);
