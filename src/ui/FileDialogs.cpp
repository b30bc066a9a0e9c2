/*
 * Makes file dialogs that a window keeps as its children, and runs them modally, returning the
 * chosen path.
 */
#include "ui/FileDialogs.h"

#include <QAbstractItemView>
#include <QCompleter>

QFileDialog *NewFileDialog(QWidget &window, const QString &name, QFileDialog::AcceptMode mode,
                           const QString &title, const QStringList &nameFilters)
{
    auto *dialog = new QFileDialog(&window);
    dialog->setObjectName(name);
    dialog->setWindowTitle(title);
    // Open allows only a file that exists; save allows any name, new or already there.
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setAcceptMode(mode);
    dialog->setNameFilters(nameFilters);
    return dialog;
}

QString ChooseFile(QFileDialog &dialog)
{
    // Accepting with no file selected counts as cancelling.
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    for (QCompleter *suggestions : dialog.findChildren<QCompleter *>())
        suggestions->popup()->hide();
    return chosen ? dialog.selectedFiles().constFirst() : QString();
}
