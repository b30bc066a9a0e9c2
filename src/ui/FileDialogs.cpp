#include "ui/FileDialogs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>

QString ChooseFile(QFileDialog &dialog)
{
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    for (QCompleter *suggestions : dialog.findChildren<QCompleter *>())
        suggestions->popup()->hide();
    return chosen ? dialog.selectedFiles().constFirst() : QString();
}
