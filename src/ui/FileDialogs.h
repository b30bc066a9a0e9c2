#pragma once

#include <QString>

class QFileDialog;

// Runs a file dialog modally: the file chosen, or empty when the user cancelled. The name
// suggestions of Qt's own dialog close with it; left alone, they stay on screen over the window
// below until the next click.
QString ChooseFile(QFileDialog &dialog);
